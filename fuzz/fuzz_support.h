// Shared helpers of the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Thrown by the quit the targets hand to the toolkit: the loader asked to end
// the program.
struct quit_s {};

// Moves the process into a private scratch directory (made on the first call,
// removed at exit), so loaders that read fixed names such as "assets.txt"
// find the target's files there.
void enter_scratch_dir();

// Writes size bytes to file (relative to the scratch directory).
void write_file(const char* file, const uint8_t* data, size_t size);

// From track_streams() on, the streams the loaders open are noted;
// close_left_open() closes those still open and stops noting (a loader that
// ends the program leaves its file open).
void track_streams();
void close_left_open();

// Stops the run with a message: a promise of the loader was broken.
[[noreturn]] void broken(const std::string& what);

} // namespace fuzz
