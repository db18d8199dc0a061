/*
 * Carries out the balance command from reading the settings documents to writing the CSV and the
 * chart. The order in run matters: the documents are loaded first, then a local server offers
 * them, and the jobs built from its addresses are played while it is alive. Jobs and results are
 * matched by position alone, so makeJobs and writeResults must loop over documents, policies and
 * runs in the same order. The scratch folder with the children's data goes once the results are
 * written.
 */
#include "app/balance/BalanceCommand.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/balance/BalanceChart.h"
#include "app/balance/DocumentServer.h"

namespace rp {

namespace {

constexpr std::uintmax_t kMaxDocumentBytes = 1024 * 1024;

// The size is checked before anything is read, and a file whose size cannot be told, such as a
// missing one, gives nothing. A file of exactly 1048576 bytes still passes.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxDocumentBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return text.str();
}

std::optional<std::filesystem::path> MakeScratchFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "ramparto-balance-XXXXXX").string();
  // mkdtemp replaces the X's in place with a unique ending, which is why the pattern is a mutable
  // string and becomes the result.
  if (ec || mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(pattern);
}

// Writes progress to stderr, leaving stdout to the final summary. On a terminal one line is
// overwritten by means of a carriage return; elsewhere each update is a line of its own.
class ProgressLine {
 public:
  ProgressLine() : start_(std::chrono::steady_clock::now()), tty_(isatty(STDERR_FILENO) != 0) {}

  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void show(int done, int total) {
    const int elapsed = static_cast<int>(seconds());
    // Where nobody watches the line redrawn, a line per finished run is enough.
    if (!tty_ && done == lastDone_) return;
    // Progress is called on every poll round, so the terminal line is redrawn only when the count
    // or the whole second has changed.
    if (tty_ && done == lastDone_ && elapsed == lastElapsed_) return;
    lastDone_ = done;
    lastElapsed_ = elapsed;
    std::fprintf(stderr, "%sbalance: %d/%d runs done, %d s%s", tty_ ? "\r" : "", done, total, elapsed,
                 tty_ ? "" : "\n");
    std::fflush(stderr);
  }
  void end() const {
    if (tty_) std::fprintf(stderr, "\n");
  }

 private:
  std::chrono::steady_clock::time_point start_;
  bool tty_;
  // -1 matches no real count, so the first call prints even with 0 runs done.
  int lastDone_ = -1;
  int lastElapsed_ = -1;
};

}  // namespace

bool BalanceCommand::readDocuments() {
  std::vector<std::filesystem::path> files;
  for (const auto& file : {options_.settings, options_.compare})
    if (!file.empty()) files.push_back(file);
  // With only a comparison file given, the defaults come first and the file second, so the chart
  // draws the defaults solid and the file dashed.
  if (options_.settings.empty()) documents_.push_back({"defaults", ""});
  for (const std::filesystem::path& file : files) {
    const std::optional<std::string> text = ReadSmallFile(file);
    if (!text) {
      std::fprintf(stderr, "balance: %s cannot be read (or is over 1 MB)\n", file.c_str());
      return false;
    }
    // With exceptions off, broken JSON parses to a discarded value, which is not an object either,
    // so one test rejects both cases.
    if (!nlohmann::json::parse(*text, nullptr, false).is_object()) {
      std::fprintf(stderr, "balance: %s is not a settings document (a JSON object)\n", file.c_str());
      return false;
    }
    // An accepted text is never empty, as it holds at least a pair of braces. An empty text can
    // therefore stand for the defaults in makeJobs.
    documents_.push_back({file.filename().string(), *text});
  }
  // Two documents of one name in different folders: tell them apart by their paths.
  if (files.size() == 2 && documents_[0].name == documents_[1].name) {
    // The name is also the key under which BalanceTable groups runs; with equal names both
    // documents would merge into one series.
    documents_[0].name = files[0].string();
    documents_[1].name = files[1].string();
  }
  return true;
}

std::vector<std::string> BalanceCommand::childArgs(const std::string& policy, std::uint32_t seed,
                                                   const std::filesystem::path& dir,
                                                   const std::string& documentUrl) const {
  // Room for nine losses and a win at each level when levels are played in turn: up to level 32
  // that is 320 tries. BalanceChildren normally ends the run sooner.
  const int attempts = options_.lastLevel * BalanceChildren::kWallTries;
  std::vector<std::string> args{
      "--headless",         "--autoplay", "--levels",   std::to_string(attempts), "--seed",
      std::to_string(seed), "--data-dir", dir.string(), "--level-records"};
  // "thrifty" adds no argument; it is what the child plays without either of these.
  if (policy == "none") args.push_back("--no-buy");
  if (policy == "spender") args.insert(args.end(), {"--shopper", "spender"});
  // Through the game's own download, as the maker's server would hand it out.
  if (!documentUrl.empty()) args.insert(args.end(), {"--settings-url", documentUrl});
  if (!options_.assetDir.empty()) args.insert(args.end(), {"--assets", options_.assetDir.string()});
  return args;
}

std::vector<BalanceJob> BalanceCommand::makeJobs(const std::filesystem::path& scratch,
                                                 const DocumentServer& server) const {
  std::vector<BalanceJob> jobs;
  for (std::size_t d = 0; d < documents_.size(); ++d)
    for (const std::string& policy : options_.policies)
      for (int run = 0; run < options_.runs; ++run) {
        // The number of jobs so far names the folder, so no two runs share a save or a log.
        const std::filesystem::path dir = scratch / std::to_string(jobs.size());
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Run 0 of every policy and document uses the same seed, run 1 the next one, and so on, so
        // the series are compared on equal seeds.
        const std::uint32_t seed = options_.seed + static_cast<std::uint32_t>(run);
        jobs.push_back(
            {childArgs(policy, seed, dir, documents_[d].text.empty() ? std::string() : server.url(d)), dir,
             options_.lastLevel});
      }
  return jobs;
}

bool BalanceCommand::writeResults(const std::vector<BalanceJobResult>& results) const {
  BalanceTable table;
  // Counts on across all three loops: with two documents, one policy and 20 runs, job 20 is the
  // first run of the second document.
  std::size_t job = 0;
  for (const Document& document : documents_)
    for (const std::string& policy : options_.policies)
      for (int run = 0; run < options_.runs; ++run, ++job)
        table.add(document.name, policy, results[job].attempts);
  const std::vector<BalanceRow> rows = table.rows(options_.firstLevel, options_.lastLevel);
  std::error_code ec;
  std::filesystem::create_directories(options_.out, ec);
  const std::filesystem::path csv = options_.out / "balance.csv";
  std::ofstream out(csv, std::ios::binary | std::ios::trunc);
  out << BalanceTable::Csv(rows);
  // Closing flushes the buffer, so a write that fails only then is still seen by the check below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "balance: %s cannot be written\n", csv.c_str());
    return false;
  }
  std::vector<std::string> names;
  for (const Document& document : documents_) names.push_back(document.name);
  const std::string title =
      fmt::format("Ramparto balance: levels {}-{}, {} runs each from seed {}", options_.firstLevel,
                  options_.lastLevel, options_.runs, options_.seed);
  const std::filesystem::path png = options_.out / "balance.png";
  if (!BalanceChart::Write(rows, names, title, png)) {
    std::fprintf(stderr, "balance: %s cannot be written\n", png.c_str());
    return false;
  }
  return true;
}

int BalanceCommand::run() {
  // Unusable documents give exit code 2; the later failures give 1.
  if (!readDocuments()) return 2;
  const std::optional<std::filesystem::path> scratch = MakeScratchFolder();
  if (!scratch) {
    std::fprintf(stderr, "balance: no temporary folder can be made\n");
    return 1;
  }
  std::vector<std::string> texts;
  for (const Document& document : documents_) texts.push_back(document.text);
  // Must outlive the call to Run, as the children fetch their settings from it. It gets a text for
  // every document, the empty one too, so that url(d) and documents_[d] agree.
  const DocumentServer server(texts);
  if (!server.running()) {
    std::fprintf(stderr, "balance: the settings documents cannot be served on 127.0.0.1\n");
    return 1;
  }
  const std::vector<BalanceJob> jobs = makeJobs(*scratch, server);
  // hardware_concurrency may return 0 when the number is unknown; the minimum of 1 keeps Run able
  // to start a child.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  ProgressLine progress;
  const std::vector<BalanceJobResult> results =
      BalanceChildren::Run(jobs, options_.jobs > 0 ? options_.jobs : cores,
                           [&progress](int done, int total) { progress.show(done, total); });
  progress.end();
  int problems = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].problem.empty()) continue;
    ++problems;
    std::fprintf(stderr, "balance: %s: %s\n", fmt::format("{}", fmt::join(jobs[i].args, " ")).c_str(),
                 results[i].problem.c_str());
  }
  // Runs that ended early still count with the tries they made; the files are written and the exit
  // code alone turns to 1.
  const bool written = writeResults(results);
  std::error_code ec;
  // The logs vanish here; the last line of a failed run's log is already part of its problem text.
  std::filesystem::remove_all(*scratch, ec);
  if (!written) return 1;
  std::printf("balance: %zu runs in %.0f s; wrote %s and %s\n", jobs.size(), progress.seconds(),
              (options_.out / "balance.csv").c_str(), (options_.out / "balance.png").c_str());
  return problems > 0 ? 1 : 0;
}

}  // namespace rp
