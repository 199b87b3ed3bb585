#pragma once
// Clearing away what saves cut short (a kill, a power loss) left behind.
#include <string>

namespace lumeck::files {

// Removes the temporary files that saves cut short left behind; returns how many. Only regular
// files of the effective user's, never one a running save holds, and nothing through a link.
int RemoveStaleTemporaries(const std::string& directory = ".");
// The same for the saves of `name` (as ResolveName finds it) when it is a symbolic link: its
// final target's leftovers (and those of its backup) in that target's directory, and nothing
// else there.
int RemoveStaleTemporariesOf(const std::string& name);
// The same for the saves of `name` wherever they make their temporary files: beside its final
// target, the current directory for a plain name. What a run that saves `name` clears first.
int RemoveStaleTemporariesWhereSaved(const std::string& name);

}  // namespace lumeck::files
