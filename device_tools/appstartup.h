#pragma once

class FramelessWindow;
class MainWindow;

// The program's start: what main runs before and after it makes the application object.
class AppStartup
{
public:
    // Before the application object exists: high-DPI attributes.
    static void beforeApplication();
    // Application set-up, settings, core start-up, translation and skin, then the frameless main
    // window with its MainWindow, shown; a timed discovery runs from here on.
    static FramelessWindow *start();
    // The MainWindow made by start(), null before.
    static MainWindow *mainWindow();
};
