// treberon-import on a KBH 2.6 database of many brews (five rests and four
// hops each), as a brewer runs it: --list of every brew, and --brew of the
// last one into a combined recipe. Goal: both under 1 s for 5,000 brews,
// growing linearly with the number of brews.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "QuietProgram.h"

// Handed to posix_spawn so that the importer inherits this process's environment.
extern char** environ;

namespace {

using namespace treberon::bench;

// Brew ids run from 1 to `brews` without gaps, so the count is also the id of the last brew; the
// --brew benchmark relies on this.
std::filesystem::path buildDatabase(const std::filesystem::path& folder, int brews) {
  const auto path = folder / ("kbh-" + std::to_string(brews) + ".sqlite");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // One transaction spans all the inserts; without it SQLite would commit each statement on its
  // own, and 5,000 brews would mean 15,000 commits during setup.
  std::string sql =
      "BEGIN;"
      "CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (2009);"
      "CREATE TABLE Sud (ID INTEGER PRIMARY KEY, Sudname TEXT, Kochdauer INTEGER, Nachisomerisierungszeit INTEGER,"
      " Status INTEGER DEFAULT 0);"
      "CREATE TABLE Maischplan (ID INTEGER PRIMARY KEY, SudID INTEGER, Typ INTEGER, Name TEXT, TempWasser REAL,"
      " TempRast REAL, DauerRast INTEGER);"
      "CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY, SudID INTEGER, Name TEXT, Zeit INTEGER, erg_Menge REAL,"
      " Vorderwuerze INTEGER);";
  for (int id = 1; id <= brews; ++id) {
    const std::string i = std::to_string(id);
    // The status cycles through 0 to 3 with the id: brew 4 gets 0, brew 5 gets 1.
    sql += "INSERT INTO Sud VALUES (" + i + ", 'Sud " + i + "', 90, 10, " + std::to_string(id % 4) + ");";
    sql += "INSERT INTO Maischplan (SudID, Typ, Name, TempWasser, TempRast, DauerRast) VALUES (" + i +
           ", 0, 'Einmaischen', 62, 57, 0), (" + i + ", 1, 'Eiweißrast', 0, 57, 10), (" + i +
           ", 1, 'Maltoserast', 0, 63, 40), (" + i + ", 1, 'Verzuckerung', 0, 72, 20), (" + i +
           ", 1, 'Abmaischen', 0, 78, 0);";
    // Each hop row carries a different last value (1, 3, 4, 5), so every brew mixes four kinds of
    // addition.
    sql += "INSERT INTO Hopfengaben (SudID, Name, Zeit, erg_Menge, Vorderwuerze) VALUES (" + i +
           ", 'Magnum', 90, 20.5, 1), (" + i + ", 'Perle', 60, 15, 3), (" + i + ", 'Tettnanger', 10, 10, 4), (" + i +
           ", 'Cascade', 0, 30, 5);";
  }
  sql += "COMMIT;";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  // Closed before the path is handed out, so the importer opens a finished file that no connection
  // here still holds.
  sqlite3_close(db);
  return path;
}

// Runs treberon-import with its output discarded; its exit status.
int runImport(const std::vector<std::string>& arguments) {
  const std::string program = std::string(TREBERON_PROGRAM_DIR) + "/treberon-import";
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // The pointers refer into the strings of `args`, which must stay unchanged until the spawn; the
  // null entry ends the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The redirections apply in the child only, so the benchmark's own report still reaches its
  // output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1, like a failed spawn, so callers
  // need only compare with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ImportListAllBrews(benchmark::State& state) {
  BenchFolder folder;
  const auto db = buildDatabase(folder.path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (runImport({db.string(), "--list"}) != 0) state.SkipWithError("treberon-import --list failed");
  }
  state.SetComplexityN(state.range(0));
}
// Real time is needed because the work happens in a child process, which this process's CPU time
// would not show; the oN fit checks the linear growth.
BENCHMARK(BM_ImportListAllBrews)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);

void BM_ImportLastBrewAsCombinedRecipe(benchmark::State& state) {
  BenchFolder folder;
  const auto brews = static_cast<int>(state.range(0));
  // Built once ahead of the loop, so the timing covers only the importer's runs, process start
  // included.
  const auto db = buildDatabase(folder.path, brews);
  const auto out = folder.path / "gesamt.rzt";
  for (auto _ : state) {
    if (runImport({db.string(), "--brew", std::to_string(brews), "--plan", "combined", "-o", out.string()}) != 0) {
      state.SkipWithError("treberon-import --brew failed");
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportLastBrewAsCombinedRecipe)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);

}  // namespace
