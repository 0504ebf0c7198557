// tArray: the growable array of the library. Header only; every module
// compiles its own instance, so the block is always handled with the
// runtime library's realloc and free and elements are moved bitwise.
#pragma once

#include "qel_range.h"

#include <cstdlib>
#include <cstring>
#include <new>

template <class T>
class tArray
{
public:
    tArray() : m_Data(nullptr), m_Length(0), m_Capacity(0) {}

    tArray(const tArray& other) : m_Data(nullptr), m_Length(0), m_Capacity(0)
    {
        if (other.m_Length > 0)
            Resize(other.m_Length);
        copyFrom(other);
    }

    ~tArray()
    {
        destroy(0, m_Length);
        if (m_Data)
            free(m_Data);
    }

    tArray& operator=(const tArray& other)
    {
        if (this == &other)
            return *this;
        destroy(0, m_Length);
        m_Length = 0;
        if (m_Capacity < other.m_Length)
            Resize(other.m_Length);
        copyFrom(other);
        return *this;
    }

    int GetLength() const { return m_Length; }
    int GetCapacity() const { return m_Capacity; }
    T& operator[](int i) { return m_Data[i]; }
    const T& operator[](int i) const { return m_Data[i]; }

    // Appends a copy; the capacity grows to need + need/8 + 5. The value may
    // be an element of this array: it is found again after the block moved.
    void Add(const T& value)
    {
        int need = m_Length + 1;
        const T* source = &value;
        if (m_Capacity < need)
        {
            bool inside = m_Length > 0 && source >= m_Data && source < m_Data + m_Length;
            int index = inside ? int(source - m_Data) : -1;
            Resize(need + need / 8 + 5);
            if (inside)
                source = &m_Data[index];
        }
        new (&m_Data[m_Length]) T(*source);
        m_Length = need;
    }

    // Removes count elements from index on, cut at the end; the tail moves
    // down with one memmove and the capacity stays.
    void DeleteIndex(int index, int count)
    {
        count = gCountWithin(index, count, m_Length);
        if (count == 0)
            return;
        destroy(index, index + count);
        int tail = m_Length - index - count;
        if (tail > 0)
            memmove(static_cast<void*>(&m_Data[index]), &m_Data[index + count], tail * sizeof(T));
        m_Length -= count;
    }

    // Sets the capacity to exactly n, destroying elements beyond it.
    void Resize(int n)
    {
        if (n == m_Capacity)
            return;
        if (n < m_Length)
        {
            destroy(n, m_Length);
            m_Length = n;
        }
        m_Data = static_cast<T*>(realloc(static_cast<void*>(m_Data), n * sizeof(T)));
        m_Capacity = n;
    }

    // For element types without constructors: the caller fills new slots.
    void SetLength(int n)
    {
        if (m_Capacity < n)
            Resize(n);
        m_Length = n;
    }

    void Clear(bool release)
    {
        destroy(0, m_Length);
        m_Length = 0;
        if (release && m_Capacity != 0)
            Resize(0);
    }

private:
    void destroy(int from, int to)
    {
        for (int i = from; i < to; i++)
            m_Data[i].~T();
    }

    void copyFrom(const tArray& other)
    {
        for (int i = 0; i < other.m_Length; i++)
            new (&m_Data[i]) T(other.m_Data[i]);
        m_Length = other.m_Length;
    }

    T* m_Data;
    int m_Length;
    int m_Capacity;
};
