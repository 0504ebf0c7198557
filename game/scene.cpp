/*
 * Keeps the scene objects in a doubly linked list that also sets their order of update and
 * drawing, so later objects are drawn over earlier ones. Objects added here belong to the list and
 * must come from new, since it deletes them.
 */
#include "scene.h"

cBaseClass::cBaseClass() : prev(nullptr), next(nullptr), dead(false), owner(nullptr) {}

cBaseClass::~cBaseClass() {}

void cBaseClass::Update() {}

void cBaseClass::Draw() {}

cSceneList::cSceneList() : head(nullptr), tail(nullptr), count(0) {}

cSceneList::~cSceneList()
{
    DeleteAll();
}

cBaseClass* cSceneList::Append(cBaseClass* object)
{
    return object ? InsertAfter(object, tail) : nullptr;
}

// With no existing object the object goes in front (into an empty list as
// head and tail).
cBaseClass* cSceneList::InsertAfter(cBaseClass* object, cBaseClass* existing)
{
    if (!object)
        return nullptr;
    object->owner = this;
    object->prev = existing;
    // Read before existing->next is overwritten below, or the rest of the list would be lost.
    object->next = existing ? existing->next : head;
    if (object->next)
        object->next->prev = object;
    else
        tail = object;
    if (existing)
        existing->next = object;
    else
        head = object;
    count++;
    return object;
}

// Takes out an object of this list without deleting it; the caller owns it from then on.
cBaseClass* cSceneList::Unlink(cBaseClass* object)
{
    if (object->prev)
        object->prev->next = object->next;
    else
        head = object->next;
    if (object->next)
        object->next->prev = object->prev;
    else
        tail = object->prev;
    object->prev = object->next = nullptr;
    object->owner = nullptr;
    count--;
    return object;
}

void cSceneList::UpdateAll()
{
    for (cBaseClass* object = head; object;)
    {
        object->Update();
        // Read after the update, so an object just inserted behind this one is not skipped, and
        // before the delete, which ends the link.
        cBaseClass* following = object->next;
        // Objects leave by Kill(), not by deleting themselves, as this flag is read after their
        // update.
        if (object->dead)
            delete Unlink(object);
        object = following;
    }
}

void cSceneList::DrawAll()
{
    for (cBaseClass* object = head; object; object = object->next)
        object->Draw();
}

void cSceneList::DeleteAll()
{
    for (cBaseClass* object = head; object;)
    {
        // Neighbours in front are already gone at this point, so a destructor must not follow
        // prev.
        cBaseClass* following = object->next;
        delete object;
        object = following;
    }
    // Leaves a valid empty list, so the destructor can call this again after an explicit call.
    head = tail = nullptr;
    count = 0;
}
