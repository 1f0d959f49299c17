#pragma once
// One brew described once and written in the SQL of each KBH schema, so
// that a test can ask that all schemas give the same listing and plans.
#include <optional>
#include <string>
#include <vector>

namespace treberon::kbhtest {

enum class Schema { V1, V2Early, V2Rasten, V2Maischplan };

struct TestRest {
  std::string name;
  std::string temp;  // SQL literal
  std::string duration;
  bool active = true;  // RastAktiv of KBH 1.x
};

struct TestHop {
  bool firstWort = false;
  std::string zeit;  // SQL literal
  std::string amount;
  std::string name;
};

struct TestBrew {
  std::string id = "1";  // SQL literal
  std::string name = "'Sud'";
  std::string mashIn = "57";
  std::vector<TestRest> rests;
  std::string boil = "90";
  std::string postIso = "0";
  std::vector<TestHop> hops;
  int status = 0;  // 0 recipe, 1 brewed, 2 bottled, 3 used up
};

// The schema and the brews as one SQL script.
std::string databaseSql(Schema schema, const std::vector<TestBrew>& brews);

// A quoted SQL string literal.
std::string quoted(const std::string& text);

}  // namespace treberon::kbhtest
