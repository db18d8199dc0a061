#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Display.h"

namespace rp {

// What the share sheet is handed: one picture file, a subject and a text.
struct ShareContent {
  std::string imageFileName = "Image.png";
  std::shared_ptr<const ImageRGBA> image;  // may be empty: the text is shared alone
  std::string subject;
  std::string text;
};

// The system share sheet. A phone build puts the platform's own sheet behind this.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False (with a log line) when nothing could be handed over.
  virtual bool Share(const ShareContent& content) = 0;
};

// The desktop sheet: writes the picture and a share.json with the subject, the text and the picture's
// name into one folder, replacing what an earlier share left there.
class FolderShareSheet : public ShareSheet {
 public:
  explicit FolderShareSheet(std::filesystem::path folder) : folder_(std::move(folder)) {}
  bool Share(const ShareContent& content) override;

  const std::filesystem::path& folder() const { return folder_; }
  static constexpr const char* kManifest = "share.json";

 private:
  std::filesystem::path folder_;
};

}  // namespace rp
