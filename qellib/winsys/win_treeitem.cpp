/*
 * Holds the class definition of cTreeItem, whose methods are inline in the header.
 */
#include "win_treeitem.h"

QEL_DEFINE_CLASS(cTreeItem, cControl, "cTreeItem", 0, true)
