// The Windows headers for object linking drag and drop and the shell's dropped-file lists.
#pragma once

#include "toolkit/platform/win32/win32.h"

#include <ole2.h>
#include <shlobj.h>
