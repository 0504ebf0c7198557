/*
 * Checks the linking, updating and deleting of cSceneList with objects that write down what
 * happens to them. Each cProbe adds a letter and its name to gLog, u for an update, d for a draw
 * and ~ for its destruction, so one comparison of the log covers both the calls and their order.
 * The log is shared by all probes and must be cleared before each part that is compared.
 */
#include "scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> gLog;

// Logs its updates, draws and death; on its first update it can kill
// itself, insert an object behind itself or append one at the end.
class cProbe : public cBaseClass
{
public:
    enum EAction
    {
        acNone,
        acDie,
        acInsertBehind,
        acAppend
    };
    cProbe(std::string name, EAction action = acNone) : m_Name(std::move(name)), m_Action(action) {}
    ~cProbe() override { gLog.push_back("~" + m_Name); }
    void Update() override
    {
        gLog.push_back("u" + m_Name);
        // The action is taken out and reset before it runs, so a probe acts on its first update
        // only. Newcomers get acNone and add nobody, which keeps the pass finite.
        EAction action = m_Action;
        m_Action = acNone;
        if (action == acDie)
            Kill();
        else if (action == acInsertBehind)
            owner->InsertAfter(new cProbe(m_Name + "+"), this);
        else if (action == acAppend)
            owner->Append(new cProbe(m_Name + "$"));
    }
    void Draw() override { gLog.push_back("d" + m_Name); }

    std::string m_Name;
    EAction m_Action;
};
} // namespace

TEST(SceneList, LinksAppendsInsertsAndUnlinks)
{
    cSceneList list;
    // A null object is refused with a null result and leaves the list as it was; the count of 4
    // below includes neither null call.
    EXPECT_EQ(nullptr, list.Append(nullptr));
    cBaseClass* a = list.Append(new cProbe("a"));
    cBaseClass* c = list.Append(new cProbe("c"));
    cBaseClass* b = list.InsertAfter(new cProbe("b"), a);
    cBaseClass* d = list.InsertAfter(new cProbe("d"), c);
    EXPECT_EQ(nullptr, list.InsertAfter(nullptr, a));
    EXPECT_EQ(4, list.count);
    EXPECT_EQ(a, list.head);
    EXPECT_EQ(d, list.tail);
    EXPECT_EQ(&list, b->owner);
    EXPECT_EQ(b, a->next);
    EXPECT_EQ(a, b->prev);

    EXPECT_EQ(a, list.Unlink(a));
    EXPECT_EQ(b, list.head);
    EXPECT_EQ(nullptr, b->prev);
    EXPECT_EQ(nullptr, a->owner);
    EXPECT_EQ(nullptr, a->next);
    list.Unlink(d);
    EXPECT_EQ(c, list.tail);
    EXPECT_EQ(nullptr, c->next);
    EXPECT_EQ(2, list.count);
    // Unlink hands the object back to the caller, so a and d are deleted here; b and c are left to
    // the list's destructor.
    delete a;
    delete d;
}

TEST(SceneList, UpdateAllVisitsNewcomersAndDeletesTheDead)
{
    gLog.clear();
    cSceneList* list = new cSceneList;
    list->Append(new cProbe("a", cProbe::acInsertBehind));
    list->Append(new cProbe("b", cProbe::acDie));
    list->Append(new cProbe("c", cProbe::acAppend));
    list->UpdateAll();
    // a+ goes in right behind a and c$ at the end, both ahead of the walk, so they are updated in
    // the same pass. b is deleted after its own update and before c's turn. Three probes plus two
    // less one make 4.
    const std::vector<std::string> pass = {"ua", "ua+", "ub", "~b", "uc", "uc$"};
    EXPECT_EQ(pass, gLog);
    EXPECT_EQ(4, list->count);

    gLog.clear();
    list->DrawAll();
    const std::vector<std::string> draws = {"da", "da+", "dc", "dc$"};
    EXPECT_EQ(draws, gLog);

    gLog.clear();
    delete list;
    const std::vector<std::string> deleted = {"~a", "~a+", "~c", "~c$"};
    EXPECT_EQ(deleted, gLog);
}
