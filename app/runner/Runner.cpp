/*
 * Plays a parsed script against a new session and turns the way it ends into an exit code. run()
 * checks the scene names, chooses the preference store, then hands the commands to the session in
 * order until one throws. Both stores are declared before the session, so they are destroyed after
 * it.
 */
#include "app/runner/Runner.h"

#include <iostream>
#include <memory>
#include <ostream>

#include "app/runner/ScriptError.h"
#include "app/runner/Session.h"
#include "app/runner/StreamLog.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace app {

Runner::Runner(std::vector<engine::SceneEntry> buildList, RunnerOptions options)
    : buildList_(std::move(buildList)), options_(options) {
    // Null streams are replaced once here, so run() can dereference both without a check.
    if (!options_.out) options_.out = &std::cout;
    if (!options_.err) options_.err = &std::cerr;
}

int Runner::run(const Script& script) {
    // Cleared before the checks, so a run refused early does not show the previous run's numbers.
    summary_ = {};
    std::ostream& err = *options_.err;

    // Every scene the script names must be there before anything runs.
    for (const ScriptCommand& c : script.commands) {
        const auto* load = std::get_if<LoadCommand>(&c.command);
        if (load && sceneIndex(buildList_, load->scene) < 0) {
            err << ScriptError(
                       script.file, c.line,
                       "load: no scene `" + load->scene + "`; expected a build index or name (" + sceneList(buildList_) + ")")
                       .what()
                << '\n';
            return kBadScript;
        }
    }

    engine::MemoryPreferenceStore memory;
    std::unique_ptr<engine::SqlitePreferenceStore> disk;
    // Memory serves unless a data folder is given; a folder that cannot be opened ends the run
    // instead of falling back to memory.
    engine::PreferenceStore* store = &memory;
    if (options_.dataDir) {
        try {
            StreamLog log(err);
            disk = engine::SqlitePreferenceStore::open(engine::resolveDataFolder(options_.dataDir), &log);
            store = disk.get();
        } catch (const std::exception& e) {
            err << "slidelock: --data-dir " << *options_.dataDir << ": " << e.what() << '\n';
            return kBadScript;
        }
    }

    Session session(script, buildList_, options_, *store, summary_);
    const ScriptCommand* current = nullptr;
    auto where = [&] { return script.file + ":" + std::to_string(current ? current->line : 0) + ": "; };
    try {
        for (const ScriptCommand& c : script.commands) {
            current = &c;
            session.execute(c);
        }
    } catch (const ScriptError& e) {
        // This message already holds file and line, so where() is not added. The handler for
        // std::exception must stay last, or it would take the errors that need kBadScript.
        err << e.what() << '\n';
        return kBadScript;
    } catch (const ExpectFailure& e) {
        err << e.what() << '\n';
        return kFailed;
    } catch (const engine::FieldAccess::Error& e) {
        err << where() << e.what() << '\n';
        return kBadScript;
    } catch (const engine::ContentError& e) {
        err << where() << e.what() << '\n';
        return kBadScript;
    } catch (const std::exception& e) {
        err << "runtime error at " << script.file << ":" << (current ? current->line : 0) << ": " << e.what() << '\n';
        return kFailed;
    }
    summary_.seconds = session.gameTime();
    return kRanToEnd;
}

} // namespace app
