// Counts the user-interface objects this process holds, for leak checks. Wine answers 0 to
// GetGuiResources, so the counts come from the objects themselves.
#pragma once

struct GuiCensus {
    int gdiObjects = 0; // pens, brushes, fonts, bitmaps, device contexts, regions...
    int windows = 0;    // top-level windows of this process and all their descendants
    int menus = 0;
};

GuiCensus takeGuiCensus();
