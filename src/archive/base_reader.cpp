/*
 * Loads a whole file by name: the reported size sets the buffer, which then shrinks to the bytes
 * read.
 */
#include "archive/base_reader.h"

namespace tarvelline {

std::optional<Resource> readResource(BaseReader& reader, std::string_view name) {
  const size_t size = reader.fileSize(name);
  if (size == 0) return std::nullopt;

  Resource resource{Bytes(size)};
  resource.bytes.resize(reader.readFile(name, resource.bytes, &resource.location));
  return resource;
}

}  // namespace tarvelline
