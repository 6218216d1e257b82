// Where the editor's open text field is and how large it writes: the native edit control sits
// among the windows inside the host's window.
#pragma once

#include <windows.h>

// The visible edit control inside host: its rectangle in host's client coordinates and its font's
// height in pixels; false when none is open.
bool openTextField(HWND host, RECT& rect, int& fontHeight);
