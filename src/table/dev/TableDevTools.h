#pragma once
// The developer tools of the table (built with FERRO_DEV_TOOLS only): the message simulator's buttons down the
// right edge of every table scene, with the label of the seat they aim at. The scene registry of the screens
// calls registerAll in a developer build.
class TableDevTools {
  public:
    static void registerAll();
};
