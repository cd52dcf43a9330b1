// The browser page's saving and opening (web/files.js): the C functions the
// WebAssembly module exports for them. The bytes and strings they return stay valid
// until the next call of one of these functions.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session/recipe_reader.h"
#include "web/web_files.h"
#include "web/web_json.h"

namespace {
std::vector<std::uint8_t> fileBytes;
std::string fileError;
std::vector<char> input;
std::string opened;

int Finish(const std::string& error) {
  fileError = error;
  if (!error.empty()) fileBytes.clear();
  return error.empty() ? 0 : 1;
}

void Open(std::string_view contents) {
  try {
    opened = kalido::OpenedRecipeJson(contents);
  } catch (const std::exception& e) {
    opened = "{\"ok\":false,\"error\":" + kalido::JsonString(e.what()) + "}";
  }
}
}  // namespace

extern "C" {

// The file of `recipe` in `format` ("svg", "emf", "pdf"): 0 when made (kalido_file_data,
// kalido_file_size), else 1 and kalido_file_error says why.
EMSCRIPTEN_KEEPALIVE int kalido_encode_file(const char* recipe, const char* format) {
  try {
    return Finish(kalido::EncodeRecipeFile(recipe, format, fileBytes));
  } catch (const std::exception& e) {
    return Finish(e.what());
  }
}

// The pixels of `recipe` at `scale` 1..10 for a saved picture, as kalido_encode_file.
EMSCRIPTEN_KEEPALIVE int kalido_render_for_save(const char* recipe, int scale) {
  try {
    return Finish(kalido::RenderRecipeForSave(recipe, scale, fileBytes));
  } catch (const std::exception& e) {
    return Finish(e.what());
  }
}

// The PNG file of `recipe` at `scale` 1..10, as kalido_encode_file.
EMSCRIPTEN_KEEPALIVE int kalido_encode_png(const char* recipe, int scale) {
  try {
    return Finish(kalido::EncodeRecipePng(recipe, scale, fileBytes));
  } catch (const std::exception& e) {
    return Finish(e.what());
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kalido_file_data() { return fileBytes.data(); }
EMSCRIPTEN_KEEPALIVE int kalido_file_size() { return static_cast<int>(fileBytes.size()); }
EMSCRIPTEN_KEEPALIVE const char* kalido_file_error() { return fileError.c_str(); }

// The most bytes of a file the page passes on: one past what a recipe can be, so
// that the reader itself refuses a longer file with its message.
EMSCRIPTEN_KEEPALIVE int kalido_input_limit() {
  return static_cast<int>(kalido::kMaxRecipeInputBytes + 1);
}

// Room for `size` bytes of a file to open, which the page writes there before
// calling kalido_open_input; null past kalido_input_limit.
EMSCRIPTEN_KEEPALIVE char* kalido_input_buffer(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > kalido::kMaxRecipeInputBytes + 1) return nullptr;
  input.assign(static_cast<std::size_t>(size), 0);
  return input.data();
}

// Reads the bytes placed in the input buffer (OpenedRecipeJson).
EMSCRIPTEN_KEEPALIVE const char* kalido_open_input() {
  Open(std::string_view(input.data(), input.size()));
  std::vector<char>().swap(input);
  return opened.c_str();
}

// What the page needs to name a recipe line's drawing and its files: as
// kalido_open_input for a file holding that line.
EMSCRIPTEN_KEEPALIVE const char* kalido_recipe_facts(const char* recipe) {
  Open(recipe);
  return opened.c_str();
}

}  // extern "C"
