/*
 * Turns a system error number into the reason FileError carries.
 */
#include "files/file_error.h"

#include <cstring>

namespace lumeck::files {

std::string FileError::SystemReason(int error) { return std::strerror(error); }

}  // namespace lumeck::files
