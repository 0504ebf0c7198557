// tMap: keyed table from unsigned 32-bit keys to one-word values (pointers
// or indices). Header only, like tArray.
//
// 128 buckets are chosen by the low seven bits of the key. Each bucket is an
// unbalanced search tree whose nodes live in one tArray, linked by index
// (-1 for none). Smaller keys go left, equal or greater keys go right, so
// with repeated keys a lookup finds the entry inserted first. Nodes are
// appended in insertion order and never move to another slot; a removed
// entry leaves a free slot (key 0, default value, both links -2) that the
// walk by index skips.
#pragma once

#include "qel_array.h"

template <class T>
class tMap
{
public:
    // defaultValue is what a lookup that misses returns.
    explicit tMap(T defaultValue) : m_Default(defaultValue) { resetHeads(); }

    void Add(unsigned long key, T value)
    {
        int* link = findLink(key, false);
        // Link first: appending may move the node block that link points into.
        *link = m_Nodes.GetLength();
        m_Nodes.Add(cNode{key, value, NoNode, NoNode});
    }

    // Value of the first entry with key, or the default value.
    T Get(unsigned long key) const
    {
        int index = *findLink(key, true);
        return index == NoNode ? m_Default : m_Nodes[index].m_Value;
    }

    // Removes the first entry with key; false when there is none.
    bool Remove(unsigned long key)
    {
        int* link = findLink(key, true);
        int index = *link;
        if (index == NoNode)
            return false;
        cNode& node = m_Nodes[index];
        if (node.m_Left == NoNode)
            *link = node.m_Right;
        else if (node.m_Right == NoNode)
            *link = node.m_Left;
        else
            *link = takeSuccessor(node);
        node = cNode{0, m_Default, FreeSlot, FreeSlot};
        return true;
    }

    void Clear()
    {
        resetHeads();
        m_Nodes.Clear(false);
    }

    // Walk in insertion order: slots 0 .. GetCount() - 1, of which the
    // ones not IsUsed were freed by Remove.
    int GetCount() const { return m_Nodes.GetLength(); }
    bool IsUsed(int slot) const { return m_Nodes[slot].m_Left != FreeSlot; }
    unsigned long GetKey(int slot) const { return m_Nodes[slot].m_Key; }
    T GetValue(int slot) const { return m_Nodes[slot].m_Value; }

private:
    enum
    {
        BucketCount = 128,
        BucketMask = BucketCount - 1,
        NoNode = -1,
        FreeSlot = -2
    };

    struct cNode
    {
        unsigned long m_Key;
        T m_Value;
        int m_Left;
        int m_Right;
    };

    void resetHeads()
    {
        for (int& head : m_Heads)
            head = NoNode;
    }

    // The link (bucket head or child index) where a search for key ends:
    // at the first entry with key when stopAtEqual, else at the empty link
    // where a new entry with key belongs.
    const int* findLink(unsigned long key, bool stopAtEqual) const
    {
        const int* link = &m_Heads[key & BucketMask];
        while (*link != NoNode)
        {
            const cNode& node = m_Nodes[*link];
            if (stopAtEqual && key == node.m_Key)
                break;
            link = key < node.m_Key ? &node.m_Left : &node.m_Right;
        }
        return link;
    }

    int* findLink(unsigned long key, bool stopAtEqual)
    {
        return const_cast<int*>(static_cast<const tMap*>(this)->findLink(key, stopAtEqual));
    }

    // Unlinks the in-order successor of node (which has two children) and
    // gives it node's children; returns its index to take node's place.
    int takeSuccessor(cNode& node)
    {
        int* link = &node.m_Right;
        while (m_Nodes[*link].m_Left != NoNode)
            link = &m_Nodes[*link].m_Left;
        int successor = *link;
        *link = m_Nodes[successor].m_Right;
        m_Nodes[successor].m_Left = node.m_Left;
        m_Nodes[successor].m_Right = node.m_Right;
        return successor;
    }

    int m_Heads[BucketCount];
    tArray<cNode> m_Nodes;
    T m_Default;
};
