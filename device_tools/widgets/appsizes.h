#pragma once

// Width and height of the main window, raised once at start-up on wide screens.
class AppSizes
{
public:
    static int mainWidth;
    static int mainHeight;

    // Adjusts for the available width of the screen under the mouse pointer.
    static void adjustForScreen();
    // Adjusts for a given available screen width: 1440 or more raises the size to at least 1200 x 800.
    static void adjustForWidth(int availableWidth);
};
