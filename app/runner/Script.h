// A runner script as parsed: one command per line of the file, each with its line number and
// its arguments already checked, so that nothing runs when any line is bad.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/SceneHost.h"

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
    enum class Kind { Field, ClassField, Pref, Text, Active, Scene, Index, Over };
    Kind kind = Kind::Scene;
    Target target; // Field, Text, Active, Over (the object on a canvas)
    Target part; // Over: where `press` would aim
    std::string name; // Field, ClassField: "Type.field" or "Type.record.field"; Pref: the key
    // As the script wrote it, for messages.
    std::string text;
};

// Where a pointer command acts: the centre of a target's collider, or a point.
struct Place {
    std::optional<Target> target; // set: the target's BoxCollider or BoxCollider2D
    Coord x, y; // otherwise: the point
};

// A distance the pointer or a finger moves.
struct Offset {
    Coord x, y;
};

// One struct a command, with its arguments as parsed.
struct FpsCommand {
    float fps = 60;
};
struct DtCommand {
    float seconds = 0;
}; // 0: frames in which no time passes
struct ScreenCommand {
    int width = 0, height = 0;
    engine::SafeInsets insets; // none unless the line gives them
};
struct PrefIntCommand {
    std::string key;
    int value = 0;
};
struct PrefFloatCommand {
    std::string key;
    float value = 0;
};
struct PrefStringCommand {
    std::string key;
    std::string value;
};
struct PrefDeleteCommand {
    std::string key;
};
struct PrefClearCommand {};
struct OnlineCommand {
    bool online = false;
};
struct AdsInitCommand {
    bool initializes = false;
};
struct AdsReadyCommand {
    std::string placement;
    bool ready = false;
};
enum class AdResultWord { Finished, Skipped, Failed };
struct AdsResultCommand {
    std::vector<AdResultWord> results; // how the next videos end, in order
};
struct LoadCommand {
    std::string scene;
}; // a build index or name
struct SetCommand {
    Target target;
    std::string field;
    std::string value;
};
struct SetClassCommand {
    std::string field;
    std::string value;
}; // a class-wide field
struct FramesCommand {
    int count = 0;
};
struct SecondsCommand {
    float seconds = 0;
};
// The pointer and the controls it reaches.
struct PressCommand {
    Place at;
};
struct MoveCommand {
    Place to;
};
struct MoveByCommand {
    Offset by;
};
struct DragCommand {
    Offset by;
    int steps = 1;
};
struct ReleaseCommand {};
struct TapCommand {
    Place at;
};
struct RightClickCommand {
    Place at;
};
struct ClickCommand {
    Target target;
};
struct PointerDownCommand {
    Target target;
};
struct PointerUpCommand {
    Target target;
};
struct ToggleCommand {
    Target target;
    bool on = false;
};
struct SliderCommand {
    Target target;
    float value = 0;
};
// A method of the target's behaviours called by name, as a control's listener would.
struct CallCommand {
    Target target;
    std::string method;
    std::optional<std::string> argument;
};
// The weapon's malfunctions: the draws' seed, and the one the next shot is made to end in.
struct SeedCommand {
    int seed = 0;
};
struct MalfunctionCommand {
    std::string name; // feed, stovepipe, doublefeed or dud
};
// Fingers, keys and the device's motion.
struct TouchBeginCommand {
    int id = 0;
    Coord x, y;
};
struct TouchMoveCommand {
    int id = 0;
    Offset by;
};
struct TouchEndCommand {
    int id = 0;
};
struct KeyDownCommand {
    std::string key;
};
struct KeyUpCommand {
    std::string key;
};
struct KeyTapCommand {
    std::string key;
};
struct AccelCommand {
    float x = 0, y = 0, z = 0;
}; // in g
// Looking at the game.
struct PrintCommand {
    Query query;
};
struct ExpectCommand {
    Query query;
    std::string expected;
};
struct ScreenshotCommand {
    std::string file;
};

using Command =
    std::variant<FpsCommand, DtCommand, ScreenCommand, PrefIntCommand, PrefFloatCommand, PrefStringCommand, PrefDeleteCommand,
                 PrefClearCommand, OnlineCommand, AdsInitCommand, AdsReadyCommand, AdsResultCommand, LoadCommand, SetCommand,
                 SetClassCommand, FramesCommand, SecondsCommand, PressCommand, MoveCommand, MoveByCommand, DragCommand,
                 ReleaseCommand, TapCommand, RightClickCommand, ClickCommand, PointerDownCommand, PointerUpCommand, ToggleCommand,
                 SliderCommand, CallCommand, TouchBeginCommand, TouchMoveCommand, TouchEndCommand, KeyDownCommand, KeyUpCommand,
                 KeyTapCommand, AccelCommand, PrintCommand, ExpectCommand, ScreenshotCommand, SeedCommand, MalfunctionCommand>;

// A command and the line of the script it stands on.
struct ScriptCommand {
    int line = 0;
    Command command;
};

struct Script {
    std::string file; // as given, for messages "FILE:LINE: ..."
    std::vector<ScriptCommand> commands;
};

} // namespace app
