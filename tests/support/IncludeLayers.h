// The check behind the layer tests of the engine, the game and the program: every include of a
// file in a tree (engine/, game/, app/) stays within its own folder and the folders its table
// declares below it, and nothing includes what the tree's rules forbid.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testing_support {

// "render: core scene physics" -> render may use core, scene and physics. A folder is named
// relative to its tree; "." stands for the files at the tree's top.
using LayerTable = std::map<std::string, std::set<std::string>>;

inline LayerTable parseLayerTable(std::istream& in) {
    LayerTable table;
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::set<std::string>& allowed = table[line.substr(0, colon)];
        std::istringstream deps(line.substr(colon + 1));
        for (std::string d; deps >> d;) allowed.insert(d);
    }
    return table;
}

struct LayerRules {
    std::string tree; // "engine", "game" or "app"
    LayerTable table;
    // Includes starting with the first string are refused, with the second as the reason.
    std::vector<std::pair<std::string, std::string>> forbidden;
    // The one folder of the tree that may include SDL; empty: none.
    std::string sdlFolder;
};

// The folder a path in the tree belongs to: the longest declared one it lies in, "." for a file
// at the top when the table declares it, or empty.
inline std::string layerOf(const LayerTable& table, const std::string& pathInTree) {
    if (pathInTree.find('/') == std::string::npos) return table.contains(".") ? "." : "";
    std::string best;
    for (const auto& [module, allowed] : table)
        if (pathInTree.rfind(module + "/", 0) == 0 && module.size() > best.size()) best = module;
    return best;
}

// One line per include that runs against the rules, naming the file, the line and the include.
inline std::vector<std::string> layerViolations(const std::filesystem::path& root, const LayerRules& rules) {
    namespace fs = std::filesystem;
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    const std::string prefix = rules.tree + "/";
    auto shown = [&](const std::string& module) { return module == "." ? rules.tree : module; };
    std::vector<std::string> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / rules.tree))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root).generic_string();
        const std::string module = layerOf(rules.table, name.substr(prefix.size()));
        if (module.empty()) {
            out.push_back(name + ": in no declared " + rules.tree + " module");
            continue;
        }
        const std::set<std::string>& allowed = rules.table.at(module);
        std::ifstream in(file);
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = name + ":" + std::to_string(lineNo) + " includes " + target;
            if (m[1] == "<") {
                if (target.rfind("SDL", 0) == 0 && module != rules.sdlFolder)
                    out.push_back(where + ": only backend/sdl includes SDL");
                continue;
            }
            auto refused = std::find_if(rules.forbidden.begin(), rules.forbidden.end(),
                                        [&](const auto& f) { return target.rfind(f.first, 0) == 0; });
            if (refused != rules.forbidden.end()) {
                out.push_back(where + ": " + refused->second);
                continue;
            }
            if (target.rfind(prefix, 0) != 0) continue;
            const std::string used = layerOf(rules.table, target.substr(prefix.size()));
            if (used.empty()) out.push_back(where + ": in no declared " + rules.tree + " module");
            else if (used != module && !allowed.contains(used))
                out.push_back(where + ": " + shown(module) + " is not declared to use " + shown(used));
        }
    }
    return out;
}

inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// The table the build wrote to `file`; empty when it cannot be read (the caller's test says so).
inline LayerTable readLayerTable(const std::string& file) {
    std::ifstream in(file);
    return in ? parseLayerTable(in) : LayerTable{};
}

// The engine knows nothing of the game or the program, and only its SDL backend includes SDL.
inline LayerRules engineRules(LayerTable table) {
    const std::string why = "the engine includes nothing of the game or the program";
    return {"engine", std::move(table), {{"game/", why}, {"app/", why}}, "backend/sdl"};
}

// The game knows nothing of the program and includes no SDL.
inline LayerRules gameRules(LayerTable table) {
    return {"game", std::move(table), {{"app/", "the game includes nothing of the program"}}, ""};
}

// The program's parts include no SDL: the backend is loaded, never included.
inline LayerRules appRules(LayerTable table) { return {"app", std::move(table), {}, ""}; }

// A tree of source files of a test's own in a fresh temporary folder, removed at the end.
class ScratchTree {
public:
    explicit ScratchTree(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;
    ~ScratchTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace testing_support
