// Keeps the messages that the sound and display libraries under SDL print by themselves (ALSA's
// "ALSA lib conf.c:..." lines when there is no sound card, Wayland's complaint when no
// compositor runs) off the player's terminal: SDL's own error says what failed, and the game
// says it in one line of its own.
#pragma once

namespace engine::sdl {

// Hands ALSA and the Wayland client library a message handler that drops the lines, where the
// libraries are on the machine (they are loaded for it, as SDL loads them itself later). Call it
// before SDL starts its audio or video; calling it again does nothing.
void quietLibraryMessages();

} // namespace engine::sdl
