// cBaseClass, the base of every scene object, and cSceneList, the list that
// owns, updates and draws them in order.
#pragma once

class cSceneList;

class cBaseClass
{
public:
    cBaseClass();
    virtual ~cBaseClass();
    virtual void Update();
    virtual void Draw();

    void Kill() { dead = true; }

    cBaseClass* prev;
    cBaseClass* next;
    bool dead;
    cSceneList* owner;
};

class cSceneList
{
public:
    cSceneList();
    ~cSceneList();

    // Both return the object and do nothing for null.
    cBaseClass* Append(cBaseClass* object);
    cBaseClass* InsertAfter(cBaseClass* object, cBaseClass* existing);
    cBaseClass* Unlink(cBaseClass* object);

    // Updates from head to tail; dead objects are unlinked and deleted
    // right after their update, objects added behind the current one are
    // updated in the same pass.
    void UpdateAll();
    void DrawAll();
    void DeleteAll();

    cBaseClass* head;
    cBaseClass* tail;
    int count;
};
