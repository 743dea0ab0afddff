// `slidelock sound SCENE CLIP OUT.wav` and `slidelock sound SCENE --list`: the clips a scene's
// audio sources play, listed or synthesised into a WAV file, so a sound can be tuned by ear
// and measured outside the game.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args are the arguments after "sound". Returns 0 on success, 2 for a bad command line, an
// unknown scene or clip, bad content or a file that cannot be written (the message says which).
int runSoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Sample rate of the files it writes.
inline constexpr int kSoundFileRate = 48000;

} // namespace app
