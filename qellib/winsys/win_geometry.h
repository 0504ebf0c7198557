// tPoint, tSize, tRect: the geometry of the toolkit's interface, header
// templates used with int. A rectangle is always kept normalised, so that
// left <= right and top <= bottom.
#pragma once

// Holds positions, sizes and rectangles as plain values compared member by member. Points and
// sizes take whatever they are given, while a rectangle passes its corners through Set and hands
// out points and sizes computed from them.
template <class T>
class tPoint
{
public:
    tPoint() : m_X(0), m_Y(0) {}
    tPoint(T x, T y) : m_X(x), m_Y(y) {}

    bool operator==(const tPoint& o) const { return m_X == o.m_X && m_Y == o.m_Y; }
    bool operator!=(const tPoint& o) const { return !(*this == o); }

    T m_X;
    T m_Y;
};

// Nothing is normalised here, so a half may be negative; cForm relies on that to store -1 as "no
// limit".
template <class T>
class tSize
{
public:
    tSize() : m_Width(0), m_Height(0) {}
    tSize(T width, T height) : m_Width(width), m_Height(height) {}

    bool operator==(const tSize& o) const { return m_Width == o.m_Width && m_Height == o.m_Height; }
    bool operator!=(const tSize& o) const { return !(*this == o); }

    T m_Width;
    T m_Height;
};

template <class T>
class tRect
{
public:
    tRect() : m_Left(0), m_Top(0), m_Right(0), m_Bottom(0) {}
    // Going through Set gives a new rectangle the same ordering as a changed one.
    tRect(T left, T top, T right, T bottom) { Set(left, top, right, bottom); }

    // Stores the corners in whichever order they come, normalised.
    void Set(T left, T top, T right, T bottom)
    {
        // Each axis is ordered by itself: Set(10, 5, 4, 20) stores left 4, right 10, top 5, bottom
        // 20.
        m_Left = left < right ? left : right;
        m_Right = left < right ? right : left;
        m_Top = top < bottom ? top : bottom;
        m_Bottom = top < bottom ? bottom : top;
    }

    T GetLeft() const { return m_Left; }
    T GetTop() const { return m_Top; }
    T GetRight() const { return m_Right; }
    T GetBottom() const { return m_Bottom; }
    // The ordering of the corners keeps this from being negative; equal edges give 0.
    T GetWidth() const { return m_Right - m_Left; }
    T GetHeight() const { return m_Bottom - m_Top; }
    tPoint<T> GetTopLeft() const { return tPoint<T>(m_Left, m_Top); }
    tSize<T> GetSize() const { return tSize<T>(GetWidth(), GetHeight()); }

    bool operator==(const tRect& o) const
    {
        return m_Left == o.m_Left && m_Top == o.m_Top && m_Right == o.m_Right && m_Bottom == o.m_Bottom;
    }
    bool operator!=(const tRect& o) const { return !(*this == o); }

private:
    // Private, so that Set stays the one way to change a single corner.
    T m_Left;
    T m_Top;
    T m_Right;
    T m_Bottom;
};
