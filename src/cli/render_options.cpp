#include "cli/render_options.h"

#include <string_view>

namespace kalido {

ParseResult ParseRenderOptions(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ParseRenderArguments(views, ArgumentSource::CommandLine);
}

}  // namespace kalido
