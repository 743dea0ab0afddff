// A runner script as parsed: one command per line of the file, each with its line number and
// its arguments already checked, so that nothing runs when any line is bad.
#pragma once
#include <string>
#include <vector>

namespace app {

// An object named by a script: `tag:T`, `path:A/B` or `name:N`.
struct Target {
    enum class Kind { Tag, Path, Name };
    Kind kind = Kind::Path;
    std::string value;
    // As the script wrote it: "tag:T".
    std::string text() const;
};

// A coordinate or a distance: pixels, or world units when written with a `w` suffix.
struct Coord {
    float value = 0;
    bool world = false;
};

// What `print` shows and `expect` compares.
struct Query {
    enum class Kind { Field, ClassField, Pref, Text, Active, Scene, Index };
    Kind kind = Kind::Scene;
    Target target;     // Field, Text, Active
    std::string name;  // Field, ClassField: "Type.field" or "Type.record.field"; Pref: the key
    // As the script wrote it, for messages.
    std::string text;
};

enum class Op {
    Fps, Dt, Screen,
    PrefInt, PrefFloat, PrefString, PrefDelete, PrefClear,
    Online, AdsInit, AdsReady, AdsResult,
    Load, Set, SetClass, Frames, Seconds,
    PressTarget, PressAt, MoveTarget, MoveTo, MoveBy, Drag, Release,
    TapTarget, TapAt, RightClickTarget, RightClickAt,
    TouchBegin, TouchMove, TouchEnd,
    KeyDown, KeyUp, KeyTap, Accel,
    Click, PointerDown, PointerUp, Toggle, Slider, Call,
    Print, Expect, Screenshot,
};

enum class AdResultWord { Finished, Skipped, Failed };

struct Command {
    int line = 0;
    Op op = Op::Frames;
    Target target;        // the object a command acts on or points at
    Coord x, y;           // press/move/tap/rightclick/touch at a point, moveby/drag/touch move by a distance
    float number = 0;     // fps, dt, seconds, slider value, pref float value
    float vector[3] = {};  // accel
    int count = 0;        // frames, drag steps, touch id, pref int value, screen width
    int count2 = 0;       // screen height
    std::string name;     // pref key, placement, key name, field, scene (index or name), file, method
    std::string value;    // set value, pref string value, expected value, call argument
    bool flag = false;    // online, ads init, ads ready, toggle on/off, call with an argument
    AdResultWord adResult = AdResultWord::Finished;
    Query query;          // print, expect
};

struct Script {
    std::string file;  // as given, for messages "FILE:LINE: ..."
    std::vector<Command> commands;
};

} // namespace app
