#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BalanceChildren.h"
#include "app/balance/BalanceOptions.h"

namespace rp {

class DocumentServer;

// `ramparto balance`: plays the asked runs as child games, one fresh save each, and writes
// balance.csv and balance.png to the output folder. Prints a progress line while it runs and the files
// it wrote at the end.
class BalanceCommand {
 public:
  explicit BalanceCommand(BalanceOptions options) : options_(std::move(options)) {}
  int run();

 private:
  struct Document {
    std::string name;
    std::string text;  // empty: the game's defaults, offline
  };

  bool readDocuments();
  std::vector<BalanceJob> makeJobs(const std::filesystem::path& scratch, const DocumentServer& server) const;
  std::vector<std::string> childArgs(const std::string& policy, std::uint32_t seed,
                                     const std::filesystem::path& dir, const std::string& documentUrl) const;
  bool writeResults(const std::vector<BalanceJobResult>& results) const;

  BalanceOptions options_;
  std::vector<Document> documents_;
};

}  // namespace rp
