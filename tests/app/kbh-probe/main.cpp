// Reads the brews of a KBH database through the SQLite that treberon loads
// at first use (it links no SQLite itself): one line per message, then the
// number of brews. For the tests that hide the library from it.
#include <iostream>

#include "kbh/KbhDatabaseSource.h"
#include "platform/LazySqlite.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: treberon-kbh-probe DATENBANK\n";
    return 2;
  }
  const treberon::kbh::BrewList list =
      treberon::kbh::KbhDatabaseSource(argv[1], treberon::platform::lazySqlite()).all(treberon::kbh::BrewFilter::All);
  for (const std::string& notice : list.notices) std::cout << "Meldung: " << notice << '\n';
  std::cout << "Sude: " << list.brews.size() << '\n';
  return 0;
}
