// The GDI and USER objects of this process: from GetGuiResources where the system keeps the counts, else
// found in Wine's handle tables.
#pragma once

#include <windows.h>

DWORD CountGdiObjects();
// Windows, menus, icons and cursors, and accelerator tables.
DWORD CountUserObjects();
