// Where the entries of an open pop-up menu are, so that a test driver can click one: the pop-up
// runs its own loop, which still hands the host's commands on.
#pragma once

#include <windows.h>

// The screen centre of the entry at position (separators counted) of the visible pop-up menu
// of this process; false when no pop-up is open or it has no such entry.
bool popupEntryCentre(int position, POINT& centre);
