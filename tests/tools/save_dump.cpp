// save_dump SAVE: prints every entry of a save file, one "key kind value" line each, sorted by
// key, floats with every digit; the replay test compares two runs' saves through it. Opens the
// file read-only, so a save is never changed by looking at it.

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: save_dump SAVE\n", stderr);
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "save_dump: %s: %s\n", argv[1], sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  const char* sql =
      "SELECT key, kind, CASE WHEN typeof(value) = 'real' THEN printf('%!.17g', value) "
      "ELSE quote(value) END FROM progress ORDER BY key";
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &rows, nullptr);
  while (rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW)
    std::printf("%s %d %s\n", reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                sqlite3_column_int(rows, 1),
                reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
  const bool ok = rc == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "save_dump: %s: %s\n", argv[1], sqlite3_errmsg(db));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return ok ? 0 : 1;
}
