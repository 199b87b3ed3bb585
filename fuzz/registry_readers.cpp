// Arbitrary bytes as TARNO.CUE and as node.cue: refused with a FileError or read into the
// fixed shapes of the list and the address.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "files/file_error.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"

namespace {

using namespace lumeck;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const registry::ControlFileList list = registry::ParseControlFileList(bytes);
    Check(list.Count >= 0 && list.Count <= registry::kMaxControlFiles, "count");
    for (const auto& name : list.Names) Check(name.size() == registry::kNameWidth, "name width");
    Check(registry::ParseControlFileList(registry::FormatControlFileList(list)) == list,
          "list round trip");
  } catch (const files::FileError&) {
  }
  try {
    const std::string address = registry::ParseNodeAddressFile(bytes);
    // A longer address is kept whole, never cut; it writes back and reads back unchanged.
    Check(address.size() >= registry::kNodeAddressWidth, "address width");
    Check(address.find_first_of("\r\n\x1a") == std::string::npos, "line end in the address");
    Check(registry::ParseNodeAddressFile(registry::FormatNodeAddressFile(address)) == address,
          "address round trip");
  } catch (const files::FileError&) {
  }
  return 0;
}
