// tMap: lookups, repeated keys, search-tree removal and the walk in
// insertion order.
#include "qel_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Keys that all fall into bucket 5, so they form one tree.
unsigned long inBucket(unsigned long k)
{
    return k * 128 + 5;
}

// Inserted in this order they give the tree
//            50
//        30      70
//      20  40  60   80
//         35 45  65 75
// (65 is the right child of 60, 75 the left child of 80): leaves, nodes
// with only a right (60) or only a left child (80), and nodes with two
// children whose successor is their right child (40), a leaf further down
// (30, 70) or further down with a right child of its own (50, the root).
const unsigned long treeOrder[] = {50, 30, 70, 20, 40, 60, 80, 35, 45, 65, 75};

void buildTree(tMap<int>& map)
{
    for (unsigned long k : treeOrder)
        map.Add(inBucket(k), static_cast<int>(k));
}

// Every key of treeOrder not in removed is found with its value; the
// removed ones miss.
void expectTree(const tMap<int>& map, const std::vector<unsigned long>& removed)
{
    for (unsigned long k : treeOrder)
    {
        bool gone = false;
        for (unsigned long r : removed)
            gone = gone || r == k;
        EXPECT_EQ(map.Get(inBucket(k)), gone ? -1 : static_cast<int>(k)) << "key " << k;
    }
}

std::vector<std::pair<unsigned long, int>> walk(const tMap<int>& map)
{
    std::vector<std::pair<unsigned long, int>> entries;
    for (int i = 0; i < map.GetCount(); i++)
        if (map.IsUsed(i))
            entries.push_back({map.GetKey(i), map.GetValue(i)});
    return entries;
}

} // namespace

TEST(Map, LookupsAcrossBucketsAndMisses)
{
    const struct
    {
        unsigned long m_Key;
        const char* m_Value;
    } entries[] = {
        {0, "zero"},           {1, "one"},
        {127, "127"},          {128, "128"},
        {255, "255"},          {0x80000000ul, "top"},
        {0xFFFFFFFFul, "all"}, {0x782420B0ul, "cObject"},
    };
    tMap<const char*> map(nullptr);
    EXPECT_EQ(map.Get(1), nullptr);
    for (const auto& e : entries)
        map.Add(e.m_Key, e.m_Value);
    for (const auto& e : entries)
        EXPECT_STREQ(map.Get(e.m_Key), e.m_Value) << e.m_Key;
    for (unsigned long miss : {2ul, 129ul, 256ul, 0x7FFFFFFFul, 0x80000001ul, 0xFFFFFF7Ful})
        EXPECT_EQ(map.Get(miss), nullptr) << miss;
}

TEST(Map, IndexTableMissesGiveMinusOne)
{
    tMap<int> map(-1);
    map.Add(42, 0);
    EXPECT_EQ(map.Get(42), 0);
    EXPECT_EQ(map.Get(43), -1);
    EXPECT_EQ(map.Get(42 + 128), -1);
    EXPECT_FALSE(map.Remove(43));
    EXPECT_FALSE(map.Remove(42 + 128));
    EXPECT_EQ(map.Get(42), 0);
}

TEST(Map, RepeatedKeysFoundInInsertionOrder)
{
    tMap<int> map(-1);
    map.Add(7, 1);
    map.Add(7 + 128, 2);
    map.Add(7, 3);
    map.Add(7 + 256, 4);
    map.Add(7, 5);
    EXPECT_EQ(map.Get(7), 1);
    for (int expected : {3, 5, -1})
    {
        EXPECT_TRUE(map.Remove(7));
        EXPECT_EQ(map.Get(7), expected);
    }
    EXPECT_FALSE(map.Remove(7));
    EXPECT_EQ(map.Get(7 + 128), 2);
    EXPECT_EQ(map.Get(7 + 256), 4);
}

TEST(Map, RemovingAnyNodeKeepsTheOthersReachable)
{
    for (unsigned long k : treeOrder)
    {
        SCOPED_TRACE("removing " + std::to_string(k));
        tMap<int> map(-1);
        buildTree(map);
        EXPECT_TRUE(map.Remove(inBucket(k)));
        expectTree(map, {k});
        EXPECT_FALSE(map.Remove(inBucket(k)));
    }
}

TEST(Map, RemovingAllInSeveralOrders)
{
    const std::vector<unsigned long> orders[] = {
        {50, 30, 70, 20, 40, 60, 80, 35, 45, 65, 75},
        {75, 65, 45, 35, 80, 60, 40, 20, 70, 30, 50},
        {50, 60, 65, 70, 75, 30, 35, 40, 80, 20, 45},
    };
    for (const std::vector<unsigned long>& order : orders)
    {
        tMap<int> map(-1);
        buildTree(map);
        std::vector<unsigned long> removed;
        for (unsigned long k : order)
        {
            SCOPED_TRACE("after removing " + std::to_string(k));
            EXPECT_TRUE(map.Remove(inBucket(k)));
            removed.push_back(k);
            expectTree(map, removed);
        }
        map.Add(inBucket(50), 500);
        EXPECT_EQ(map.Get(inBucket(50)), 500);
    }
}

TEST(Map, WalkSkipsFreedSlotsInInsertionOrder)
{
    tMap<int> map(-1);
    for (int i = 1; i <= 5; i++)
        map.Add(static_cast<unsigned long>(i * 10), i);
    EXPECT_TRUE(map.Remove(20));
    EXPECT_TRUE(map.Remove(40));

    using tEntries = std::vector<std::pair<unsigned long, int>>;
    EXPECT_EQ(walk(map), (tEntries{{10, 1}, {30, 3}, {50, 5}}));
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_FALSE(map.IsUsed(1));
    EXPECT_EQ(map.GetKey(1), 0ul);
    EXPECT_EQ(map.GetValue(1), -1);

    // New entries are appended, freed slots are not reused.
    map.Add(20, 6);
    EXPECT_EQ(map.GetCount(), 6);
    EXPECT_EQ(walk(map), (tEntries{{10, 1}, {30, 3}, {50, 5}, {20, 6}}));
}

TEST(Map, ClearEmptiesTheTable)
{
    tMap<int> map(-1);
    buildTree(map);
    map.Add(3, 3);
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Get(3), -1);
    for (unsigned long k : treeOrder)
        EXPECT_EQ(map.Get(inBucket(k)), -1);
    map.Add(inBucket(30), 1);
    EXPECT_EQ(map.Get(inBucket(30)), 1);
    EXPECT_EQ(map.Get(inBucket(50)), -1);
    EXPECT_EQ(map.GetCount(), 1);
}

// Random adds and removes over a small pool of keys (many repeats, deep
// trees in two buckets, keys with the top bit set) against std::multimap,
// which keeps equal keys in insertion order as well.
TEST(Map, AgreesWithMultimapUnderRandomOperations)
{
    std::vector<unsigned long> pool = {0x80000003ul, 0xFFFFFF83ul, 0xFFFFFFFFul};
    for (unsigned long k = 0; k < 6; k++)
    {
        pool.push_back(k * 128 + 3);
        pool.push_back(k * 128 + 77);
    }

    std::mt19937 random(20240611u);
    tMap<int> map(-1);
    std::multimap<unsigned long, int> reference;
    int nextValue = 0;
    for (int step = 0; step < 4000; step++)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        unsigned long key = pool[random() % pool.size()];
        if (step == 2000)
        {
            map.Clear();
            reference.clear();
        }
        else if (random() % 100 < 55)
        {
            map.Add(key, nextValue);
            reference.insert({key, nextValue});
            nextValue++;
        }
        else
        {
            auto first = reference.lower_bound(key);
            bool present = first != reference.end() && first->first == key;
            if (present)
                reference.erase(first);
            ASSERT_EQ(map.Remove(key), present);
        }

        for (unsigned long k : pool)
        {
            auto first = reference.lower_bound(k);
            int expected = first != reference.end() && first->first == k ? first->second : -1;
            ASSERT_EQ(map.Get(k), expected) << "key " << k;
        }

        // The walk sees each live entry once, in insertion (value) order.
        std::vector<std::pair<unsigned long, int>> entries = walk(map);
        ASSERT_EQ(entries.size(), reference.size());
        for (size_t i = 1; i < entries.size(); i++)
            ASSERT_LT(entries[i - 1].second, entries[i].second);
        std::multimap<unsigned long, int> walked(entries.begin(), entries.end());
        ASSERT_EQ(walked, reference);
    }
}
