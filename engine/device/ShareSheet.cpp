/*
 * Shares by writing files: Share() creates the folder, writes the picture if there is one, then a
 * JSON manifest that names it. A picture that is refused or fails to write does not stop the
 * share; only the folder and the manifest decide the result.
 */
#include "engine/device/ShareSheet.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/render/ImageFile.h"

namespace rp {

namespace {

// A plain file name: the sheet never writes outside its folder.
bool PlainFileName(const std::string& name) {
  // The two dot names are directories. Both slashes are refused on every platform, and a NUL would
  // cut the name short once it reaches the system.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

bool FolderShareSheet::Share(const ShareContent& content) {
  if (folder_.empty()) {
    Debug::LogWarning("share: there is no data folder to share into");
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    Debug::LogWarning("share: cannot create " + folder_.string() + ": " + error.message());
    return false;
  }
  // Stays empty unless the PNG was written, so the manifest names no picture that this call failed
  // to produce.
  std::string imageName;
  if (content.image) {
    if (!PlainFileName(content.imageFileName)) {
      Debug::LogWarning("share: '" + content.imageFileName +
                        "' is not a plain file name; sharing the text alone");
    } else if (ImageFile::WritePng(*content.image, folder_ / content.imageFileName)) {
      imageName = content.imageFileName;
    }
  }
  const nlohmann::json manifest = {
      {"subject", content.subject}, {"text", content.text}, {"image", imageName}};
  const std::filesystem::path file = folder_ / kManifest;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Texts come from the remote settings: bytes that are not UTF-8 are replaced, not thrown on.
  out << manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) {
    Debug::LogWarning("share: cannot write " + file.string());
    return false;
  }
  Debug::Log("shared '" + content.subject + "' into " + folder_.string());
  return true;
}

}  // namespace rp
