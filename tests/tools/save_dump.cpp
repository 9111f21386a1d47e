// save_dump PATH: prints every entry of the save file at PATH, one "key kind value" line each,
// sorted by key, floats with all nine digits. It reads the file with SQLite itself rather than
// through ProgressStore, so a store that only kept a value in memory cannot hide it.

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_dump PATH\n");
    return 2;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM progress ORDER BY key", -1, &rows,
                            nullptr);
  }
  while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* key = sqlite3_column_text(rows, 0);
    const int kind = sqlite3_column_int(rows, 1);
    std::printf("%s %d ", key ? reinterpret_cast<const char*>(key) : "", kind);
    switch (sqlite3_column_type(rows, 2)) {
      case SQLITE_INTEGER: std::printf("%lld\n", sqlite3_column_int64(rows, 2)); break;
      case SQLITE_FLOAT: std::printf("%.9g\n", sqlite3_column_double(rows, 2)); break;
      case SQLITE_NULL: std::printf("null\n"); break;
      default: std::printf("\"%s\"\n", reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    rc = SQLITE_OK;
  }
  const bool done = rc == SQLITE_DONE;
  if (!done) std::fprintf(stderr, "save_dump: %s: %s\n", argv[1], sqlite3_errmsg(db));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return done ? 0 : 1;
}
