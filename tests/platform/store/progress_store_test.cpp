/*
 * Exercises a save store that answers reads from memory and has a background thread write its
 * entries to an SQLite file. The tests follow a value from a setter to a second open, often
 * closing the store in an inner scope so that the next reader sees finished files. A raw SQLite
 * connection plays the outsider: it counts rows, plants odd ones, changes the version mark or
 * holds the write lock. Opening has three outcomes, told apart by the store, error and notice of
 * the result: clean, usable with a notice, or refused with an error.
 */
#include "platform/store/progress_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "store_test_support.hpp"

namespace {

using platform::LogLevel;
using platform::OpenResult;
using platform::ProgressStore;
using store_test::LogCatcher;
using store_test::RawDb;
using store_test::read_file;
using store_test::TempDir;
using store_test::write_file;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Opens a save that must open cleanly, without a notice.
std::unique_ptr<ProgressStore> open_clean(const fs::path& path) {
  // A function that returns a value cannot use gtest's fatal ASSERT macros, so a failed open is
  // recorded here and a null store goes back to the caller. Callers therefore check the pointer
  // before they use it.
  OpenResult result = ProgressStore::open(path);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.notice, "");
  return std::move(result.store);
}

// Lets floats be compared by bit pattern: -0.0f == 0.0f holds as numbers, but the patterns are
// 0x80000000 and 0, so a lost sign is noticed. NaN, which equals nothing, is tested with isnan
// instead.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// ---------------------------------------------------------------------------------------------

TEST(StoreValues, ReadingAKeyThatWasNeverWrittenCreatesNothing) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("colony.food", 7), 7);
    EXPECT_EQ(store->get_int("colony.food"), 0);
    EXPECT_EQ(bits(store->get_float("queen.health", 1.5f)), bits(1.5f));
    EXPECT_EQ(bits(store->get_float("queen.health")), bits(0.0f));
    EXPECT_EQ(store->get_string("colony.name", "Anthill"), "Anthill");
    EXPECT_EQ(store->get_string("colony.name"), "");
    EXPECT_FALSE(store->has_key("colony.food"));
    EXPECT_EQ(store->size(), 0u);
  }
  {
    // Counted through a raw connection after the store has closed, so that a fallback written to
    // the table by a mere read would be found even if size() did not show it.
    RawDb raw(path);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM progress"), 0) << raw.last_error();
  }
  auto store = open_clean(path);
  ASSERT_NE(store, nullptr);
  for (const char* key : {"colony.food", "queen.health", "colony.name"}) {
    EXPECT_FALSE(store->has_key(key)) << key;
  }
}

TEST(StoreValues, EveryKindReadsBackExactlyAfterReopening) {
  // The three lists share one key space and the size check adds up their lengths, 7 + 12 + 1 for
  // NaN + 8 = 28 entries, so a key used twice would make the total wrong.
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"zero", 0},
      {"one", 1},
      {"minus one", -1},
      {"negative", -123456},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"'; DROP TABLE progress; --", 42},
  };
  const std::vector<std::pair<std::string, float>> floats = {
      {"f.12.5", 12.5f},
      {"f.2.5", 2.5f},
      {"f.negative", -3.75f},
      {"f.tenth", 0.1f},
      {"f.tiny", 1e-30f},
      {"f.subnormal", std::numeric_limits<float>::denorm_min()},
      {"f.large", 3.0e38f},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.lowest", std::numeric_limits<float>::lowest()},
      {"f.minus zero", -0.0f},
      {"f.infinity", std::numeric_limits<float>::infinity()},
      {"f.minus infinity", -std::numeric_limits<float>::infinity()},
  };
  // Lengths are passed where the text holds a zero byte, since the constructor would stop there
  // otherwise: before, the zero and after make 6 + 1 + 5 = 12. Text that looks like SQL has to
  // come back as plain data, and the empty string is a valid key.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"s.empty", ""},
      {"s.unicode", "Königin 🐜 蟻の女王"},
      {"s.quotes", "it's \"quoted\" `here`"},
      {"s.injection", "'; DROP TABLE progress; --"},
      {"s.nul", std::string("before\0after", 12)},
      {"s.long", std::string(100000, 'x')},
      {std::string("key\0with nul", 12), "value"},
      {"", "empty key"},
  };

  TempDir dir;
  const fs::path path = dir / "save.db";
  // Runs on the store that wrote the values and again on a reopened one, which can only have them
  // from disk. The fallbacks 99, 99.0f and ? equal none of the stored values, so a missing entry
  // cannot pass for a good one.
  auto check = [&](const ProgressStore& store, const char* when) {
    SCOPED_TRACE(when);
    for (const auto& [key, value] : ints) EXPECT_EQ(store.get_int(key, 99), value) << key;
    for (const auto& [key, value] : floats) {
      EXPECT_EQ(bits(store.get_float(key, 99.0f)), bits(value)) << key;
    }
    EXPECT_TRUE(std::isnan(store.get_float("f.nan", 99.0f)));
    for (const auto& [key, value] : strings) EXPECT_EQ(store.get_string(key, "?"), value) << key;
    EXPECT_EQ(store.size(), ints.size() + floats.size() + 1 + strings.size());
  };
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : ints) store->set_int(key, value);
    for (const auto& [key, value] : floats) store->set_float(key, value);
    store->set_float("f.nan", std::numeric_limits<float>::quiet_NaN());
    for (const auto& [key, value] : strings) store->set_string(key, value);
    store->flush();
    EXPECT_FALSE(store->save_failing());
    check(*store, "before closing");
  }
  auto store = open_clean(path);
  ASSERT_NE(store, nullptr);
  check(*store, "after reopening");
}

TEST(StoreValues, AKeyHoldsOnlyTheKindWrittenLast) {
  enum class Kind { Int, Float, String };
  struct Step {
    Kind kind;
    std::int32_t int_value;
    float float_value;
    const char* string_value;
  };
  // Neighbouring steps differ in kind, and the file is carried over from one step to the next, so
  // each write after the first replaces an entry of another kind.
  const Step steps[] = {
      {Kind::Int, 5, 0, nullptr},       {Kind::Float, 0, 2.5f, nullptr},
      {Kind::String, 0, 0, "five"},     {Kind::Int, -8, 0, nullptr},
      {Kind::String, 0, 0, "again"},    {Kind::Float, 0, -12.5f, nullptr},
  };
  // After step 1, for example, only the float getter finds its value, 2.5; the int getter gives -1
  // and the string getter gives "fallback". The size stays 1 because the kinds share a single
  // entry per key.
  auto expect_only = [](const ProgressStore& store, const Step& step) {
    EXPECT_EQ(store.get_int("k", -1), step.kind == Kind::Int ? step.int_value : -1);
    EXPECT_EQ(bits(store.get_float("k", 9.0f)),
              bits(step.kind == Kind::Float ? step.float_value : 9.0f));
    EXPECT_EQ(store.get_string("k", "fallback"),
              step.kind == Kind::String ? step.string_value : "fallback");
    EXPECT_TRUE(store.has_key("k"));
    EXPECT_EQ(store.size(), 1u);
  };

  TempDir dir;
  const fs::path path = dir / "save.db";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& step = steps[i];
    {
      auto store = open_clean(path);
      ASSERT_NE(store, nullptr);
      switch (step.kind) {
        case Kind::Int: store->set_int("k", step.int_value); break;
        case Kind::Float: store->set_float("k", step.float_value); break;
        case Kind::String: store->set_string("k", step.string_value); break;
      }
      expect_only(*store, step);
    }
    auto reopened = open_clean(path);
    ASSERT_NE(reopened, nullptr);
    expect_only(*reopened, step);
  }
  RawDb raw(path);
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM progress"), 1);
}

TEST(StoreValues, InMemoryStoreBehavesTheSameWithoutAFile) {
  auto store = ProgressStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->path().empty());
  EXPECT_EQ(store->get_int("a", 3), 3);
  EXPECT_FALSE(store->has_key("a"));
  store->set_int("a", -4);
  store->set_float("b", 0.5f);
  store->set_string("c", "text");
  EXPECT_EQ(store->get_int("a"), -4);
  EXPECT_EQ(bits(store->get_float("b")), bits(0.5f));
  EXPECT_EQ(store->get_string("c"), "text");
  EXPECT_EQ(store->get_int("b", 11), 11);
  store->set_string("a", "now text");
  EXPECT_EQ(store->get_int("a", 11), 11);
  EXPECT_EQ(store->get_string("a"), "now text");
  EXPECT_EQ(store->size(), 3u);
  EXPECT_FALSE(store->save_failing());
}

TEST(StoreValues, EmptyFileIsAFreshSaveAndSaysSo) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  write_file(path, "");
  {
    OpenResult result = ProgressStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_EQ(result.notice, "save file " + path.string() + " is empty (0 bytes); started a new save");
    EXPECT_EQ(result.store->size(), 0u);
    result.store->set_int("level", 3);
  }
  auto store = open_clean(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("level"), 3);
}

TEST(StoreValues, ANewFileIsMadeWithoutANotice) {
  TempDir dir;
  auto store = open_clean(dir / "save.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->size(), 0u);
}

TEST(StoreValues, UnreadableRowsAreSkippedWithAWarningAndKeptOnDisk) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    store->set_int("good", 5);
  }
  {
    RawDb raw(path);
    // Each row breaks the match of kind and value in its own way. Kind 1 goes with integers that
    // fit 32 bits, so 5000000000, above 2147483647, cannot be loaded; the last row has text where
    // the kind number belongs.
    ASSERT_EQ(raw.exec("INSERT INTO progress(key, kind, value) VALUES"
                       "('unknown kind', 9, 1), ('int as text', 1, 'x'),"
                       "('int too big', 1, 5000000000), ('float as text', 2, 'abc'),"
                       "('text as int', 3, 7), ('kind as text', 'one', 1)"),
              SQLITE_OK)
        << raw.last_error();
  }
  LogCatcher log;
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("good"), 5);
    EXPECT_EQ(store->size(), 1u);
    for (const char* key : {"unknown kind", "int as text", "int too big", "float as text",
                            "text as int", "kind as text"}) {
      EXPECT_FALSE(store->has_key(key)) << key;
    }
  }
  auto warnings = log.texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("skipped 6"));
  RawDb raw(path);
  // The good row plus the six skipped ones: being skipped while loading must not delete them, even
  // after the store has closed again.
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM progress"), 7);
}

// ---------------------------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  // Writes the damaged save at PATH, using SCRATCH to build it when needed.
  std::function<void(const fs::path& path, const fs::path& scratch)> make;
  std::string wal;  // bytes of a "-wal" file left beside it, if not empty
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of DamageCase.
// It prints the name in place of the raw bytes of the object.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// A real save with enough entries to span many pages.
std::string healthy_save_bytes(const fs::path& scratch) {
  // The inner scope closes the store before the file is read, so that entries still in the log
  // have been copied into the main file. The values alone take 2000 * 100 = 200000 bytes, far more
  // than the 40000 the damage cases ask for; a failed open gives an empty string, which fails that
  // check.
  const fs::path path = scratch / "healthy.db";
  {
    auto store = open_clean(path);
    if (!store) return {};
    for (int i = 0; i < 2000; ++i) {
      const char letter = static_cast<char>('a' + i % 26);
      store->set_string("tunnel." + std::to_string(i), std::string(100, letter));
    }
  }
  return read_file(path);
}

std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// The list is built while the suite is registered, before a test has its folders, so a case
// carries a function that writes its file later. The damage ranges from bytes that are no database
// to sound databases with the wrong tables.
std::vector<DamageCase> damage_cases() {
  return {
      {"random bytes",
       [](const fs::path& path, const fs::path&) { write_file(path, random_bytes(8192, 1)); }, ""},
      {"random bytes with a log beside",
       [](const fs::path& path, const fs::path&) { write_file(path, random_bytes(4096, 2)); },
       random_bytes(5000, 3)},
      {"text file",
       [](const fs::path& path, const fs::path&) {
         write_file(path, "colony=Anthill\nfood=120\nqueen_health=0.75\n");
       },
       ""},
      {"database cut in half",
       [](const fs::path& path, const fs::path& scratch) {
         // The first half keeps its original beginning, so the file still starts like a proper
         // database and the damage has to be found from what is missing.
         std::string bytes = healthy_save_bytes(scratch);
         ASSERT_GT(bytes.size(), 40000u);
         write_file(path, bytes.substr(0, bytes.size() / 2));
       },
       ""},
      {"database with a scribbled page",
       [](const fs::path& path, const fs::path& scratch) {
         std::string bytes = healthy_save_bytes(scratch);
         ASSERT_GT(bytes.size(), 40000u);
         // Overwrites 600 bytes from offset 12288 on. The 12288 bytes before them stay as they
         // were, so looking at the start of the file does not reveal the damage.
         for (std::size_t i = 4096 * 3; i < 4096 * 3 + 600; ++i) bytes[i] = '\xff';
         write_file(path, bytes);
       },
       ""},
      {"another program's database",
       [](const fs::path& path, const fs::path&) {
         // A sound SQLite file without a progress table. It is treated like damage: the foreign
         // data is set aside whole and not added to.
         RawDb raw(path);
         ASSERT_EQ(raw.exec("CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann')"),
                   SQLITE_OK);
       },
       ""},
      {"progress table of another layout",
       [](const fs::path& path, const fs::path&) {
         // The table has the right name but lacks the key, kind and value columns, so the name by
         // itself is not enough for the file to be accepted.
         RawDb raw(path);
         ASSERT_EQ(raw.exec("CREATE TABLE progress(name TEXT, amount REAL);"
                            "INSERT INTO progress VALUES('food', 3)"),
                   SQLITE_OK);
       },
       ""},
  };
}

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamage, DamagedFileIsKeptAsideIntactAndAFreshSaveTakesItsPlace) {
  TempDir dir;
  TempDir scratch;
  const fs::path path = dir / "save.db";
  GetParam().make(path, scratch.path());
  // An ASSERT inside make only returns from that lambda, so the test has to look for the failure
  // itself before going on.
  if (HasFatalFailure()) return;
  const std::string original = read_file(path);
  if (!GetParam().wal.empty()) write_file(dir / "save.db-wal", GetParam().wal);

  OpenResult result = ProgressStore::open(path);
  ASSERT_NE(result.store, nullptr) << result.error;
  // Damage that was set aside is not an error: the caller gets a working store, and the notice, a
  // single line, names both the save and the kept file.
  EXPECT_EQ(result.error, "");
  EXPECT_THAT(result.notice, HasSubstr(path.string()));
  EXPECT_EQ(result.notice.find('\n'), std::string::npos);

  std::vector<std::string> kept;
  for (const auto& name : dir.names()) {
    if (name.rfind("save.db.damaged-", 0) == 0 && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      kept.push_back(name);
    }
  }
  ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(dir.names());
  EXPECT_THAT(result.notice, HasSubstr((dir / kept[0]).string()));
  EXPECT_EQ(read_file(dir / kept[0]), original);
  if (!GetParam().wal.empty()) {
    EXPECT_EQ(read_file(dir / (kept[0] + "-wal")), GetParam().wal);
  }

  EXPECT_EQ(result.store->size(), 0u);
  result.store->set_float("queen.health", 0.75f);
  result.store.reset();
  auto reopened = open_clean(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(bits(reopened->get_float("queen.health")), bits(0.75f));
  EXPECT_EQ(reopened->size(), 1u);
  EXPECT_EQ(read_file(dir / kept[0]), original);
}

// A save that was in use when it was damaged has its log and shared-memory files beside it: they
// belong to the damaged file and go aside with it, and the fresh save starts without them.
// A save that was in use when it was damaged has its log and shared-memory files beside it: they
// belong to the damaged file and go aside with it, and the fresh save starts without them.
TEST(StoreDamageLogs, TheLogAndSharedMemoryFilesGoAsideWithTheDamagedFile) {
  TempDir dir;
  TempDir scratch;
  const fs::path path = dir / "save.db";
  write_file(path, healthy_save_bytes(scratch.path()));
  std::string wal;
  {
    // One more commit that stays in the log, as a crash would leave it.
    RawDb raw(path);
    // With automatic checkpoints off, the coins row stays in the -wal file, where a fresh save
    // that took over the old log would find it.
    ASSERT_EQ(raw.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                       "INSERT INTO progress VALUES('coins', 1, 120)"),
              SQLITE_OK)
        << raw.last_error();
    wal = read_file(path.string() + "-wal");
    ASSERT_NE(wal, "<missing>");
    ASSERT_TRUE(fs::exists(path.string() + "-shm"));
    // Put back as the crash left them: the raw connection checkpoints as it closes.
    fs::copy_file(path.string() + "-wal", scratch / "wal");
    fs::copy_file(path.string() + "-shm", scratch / "shm");
  }
  fs::copy_file(scratch / "wal", path.string() + "-wal", fs::copy_options::overwrite_existing);
  fs::copy_file(scratch / "shm", path.string() + "-shm", fs::copy_options::overwrite_existing);
  std::string main = read_file(path);
  for (std::size_t i = 4096 * 3; i < 4096 * 3 + 600; ++i) main[i] = '\xff';
  write_file(path, main);

  OpenResult result = ProgressStore::open(path);
  ASSERT_NE(result.store, nullptr) << result.error;
  // The kept path is cut out of the notice: it begins 11 characters on, the length of the phrase
  // searched for, and ends before " and started". Rewording the notice breaks this test.
  const std::size_t from = result.notice.find("kept it as ");
  ASSERT_NE(from, std::string::npos) << result.notice;
  const std::string kept =
      result.notice.substr(from + 11, result.notice.find(" and started") - from - 11);
  EXPECT_EQ(read_file(kept), main);
  EXPECT_EQ(read_file(kept + "-wal"), wal);
  // The shared-memory file is an index SQLite rebuilds as it opens: only its place matters.
  EXPECT_TRUE(fs::exists(kept + "-shm"));
  // The fresh save may have a log of its own, so a -wal file is allowed here as long as it is not
  // the old one.
  EXPECT_FALSE(fs::exists(path.string() + "-wal") && read_file(path.string() + "-wal") == wal);
  EXPECT_EQ(result.store->size(), 0u);
  EXPECT_FALSE(result.store->has_key("coins"));
}

// gtest takes only letters, digits and underscores in a test name, so "another program's database"
// becomes another_program_s_database. Two cases must not turn into the same name.
INSTANTIATE_TEST_SUITE_P(Files, StoreDamage, ::testing::ValuesIn(damage_cases()),
                         [](const ::testing::TestParamInfo<DamageCase>& test) {
                           std::string name = test.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(StoreDamageNames, RepeatedDamageNeverOverwritesAKeptFile) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  std::vector<std::string> originals;
  for (int round = 0; round < 3; ++round) {
    // The text differs by round, so a kept file that was overwritten would show as a missing
    // entry. The list is already in sorted order, which the comparison with the sorted kept files
    // relies on; that holds up to round 9.
    originals.push_back("not a save, round " + std::to_string(round));
    write_file(path, originals.back());
    OpenResult result = ProgressStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_NE(result.notice, "");
  }
  std::vector<std::string> kept;
  for (const auto& name : dir.names()) {
    if (name.rfind("save.db.damaged-", 0) == 0) kept.push_back(read_file(dir / name));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, originals);
}

// ---------------------------------------------------------------------------------------------

TEST(StoreOpen, UnusablePathGivesAnErrorAndNoStore) {
  struct Case {
    const char* name;
    std::function<fs::path(const TempDir&)> make;
    int expected_errno;
  };
  std::vector<Case> cases = {
      {"missing folder", [](const TempDir& dir) { return dir / "no-such-folder" / "save.db"; },
       ENOENT},
      {"path is a folder", [](const TempDir& dir) { return dir.path(); }, EISDIR},
      {"parent is a file",
       [](const TempDir& dir) {
         write_file(dir / "plain-file", "x");
         return dir / "plain-file" / "save.db";
       },
       ENOTDIR},
  };
  if (::geteuid() != 0) {  // root ignores permissions
    cases.push_back({"read-only folder",
                     [](const TempDir& dir) {
                       fs::create_directory(dir / "locked");
                       // Readable and enterable but not writable: the path can be looked up, yet
                       // no file can be made in it.
                       fs::permissions(dir / "locked",
                                       fs::perms::owner_read | fs::perms::owner_exec);
                       return dir / "locked" / "save.db";
                     },
                     EACCES});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = c.make(dir);
    const auto before = dir.names();
    OpenResult result = ProgressStore::open(path);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_THAT(result.error, HasSubstr(path.string()));
    EXPECT_THAT(result.error, HasSubstr(std::strerror(c.expected_errno)));
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    EXPECT_EQ(dir.names(), before) << "nothing may be created";
  }
}

TEST(StoreOpen, SaveFromANewerVersionIsRefusedAndLeftAlone) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    store->set_int("level", 9);
  }
  {
    RawDb raw(path);
    // The store takes 2 as newer than what it knows, so this number has to rise if the store's own
    // version does.
    ASSERT_EQ(raw.exec("PRAGMA user_version = 2"), SQLITE_OK);
  }
  const std::string original = read_file(path);
  OpenResult result = ProgressStore::open(path);
  EXPECT_EQ(result.store, nullptr);
  EXPECT_THAT(result.error, HasSubstr(path.string()));
  EXPECT_THAT(result.error, HasSubstr("newer version"));
  EXPECT_EQ(result.notice, "");
  EXPECT_EQ(read_file(path), original);
  for (const auto& name : dir.names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

// ---------------------------------------------------------------------------------------------

TEST(StoreWrites, FailedWritesStayInMemoryAndAreSavedByTheNextGoodWrite) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  LogCatcher log;
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    store->set_int("before", 1);
    store->flush();  // written, so the writer holds no lock when the other connection takes it
    {
      RawDb other(path);
      // Another connection holding the write lock makes every save fail with "locked".
      ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK) << other.last_error();
      store->set_int("a", 10);
      store->set_float("b", 2.5f);
      store->set_string("c", "thirty");
      store->set_int("before", 2);
      store->flush();  // the writer thread has tried them all
      EXPECT_TRUE(store->save_failing());
      EXPECT_EQ(store->get_int("a"), 10);
      EXPECT_EQ(bits(store->get_float("b")), bits(2.5f));
      EXPECT_EQ(store->get_string("c"), "thirty");
      EXPECT_EQ(store->get_int("before"), 2);
      ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u) << "one line per failure streak";
      EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr(path.string()));
      ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);

      // The lock is gone, but it is this next write that brings the failed entries to disk along
      // with d. Its success ends the streak and logs one Info line.
      store->set_int("d", 40);
      store->flush();
      EXPECT_FALSE(store->save_failing());
      EXPECT_EQ(log.texts(LogLevel::Info).size(), 1u);

      ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK) << other.last_error();
      store->set_int("e", 50);
      // Two failed writes to one key: the later value, 51, is the one that has to reach the disk.
      store->set_int("e", 51);
      store->flush();
      EXPECT_TRUE(store->save_failing());
      EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u) << "a new streak logs again";
      ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    }
    store->set_int("f", 60);
    store->flush();
    EXPECT_FALSE(store->save_failing());
  }
  auto store = open_clean(path);
  ASSERT_NE(store, nullptr);
  // These values come from disk, so the entries of both failure streaks were saved. The seven are
  // before, a, b, c, d, e and f.
  EXPECT_EQ(store->get_int("before"), 2);
  EXPECT_EQ(store->get_int("a"), 10);
  EXPECT_EQ(bits(store->get_float("b")), bits(2.5f));
  EXPECT_EQ(store->get_string("c"), "thirty");
  EXPECT_EQ(store->get_int("d"), 40);
  EXPECT_EQ(store->get_int("e"), 51);
  EXPECT_EQ(store->get_int("f"), 60);
  EXPECT_EQ(store->size(), 7u);
}

TEST(StoreWrites, AWriteGroupReachesTheDiskWholeOnceTheOutermostGroupEnds) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  auto store = open_clean(path);
  ASSERT_NE(store, nullptr);
  store->set_int("before", 1);
  store->flush();
  // A second connection sees only what has been committed, which makes its row count a measure of
  // what has reached the disk.
  RawDb other(path);
  const auto rows_on_disk = [&] { return other.scalar("SELECT count(*) FROM progress"); };
  ASSERT_EQ(rows_on_disk(), 1);
  {
    ProgressStore::WriteGroup outer(*store);
    store->set_int("price", 100);
    {
      ProgressStore::WriteGroup inner(*store);
      // The end of the inner group releases nothing: paid has to wait with price until outer goes
      // out of scope.
      store->set_int("paid", 40);
    }
    store->set_int("unlocked", 1);
    // Many times the writer's look-out interval: the group would be on disk by now if it could.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(store->writes_committed(), 1u);
    EXPECT_EQ(rows_on_disk(), 1) << "half a group reached the disk";
    EXPECT_EQ(store->get_int("paid"), 40) << "reads come from memory meanwhile";
  }
  // The flush comes after the outer group has closed, so the rows before, price, paid and unlocked
  // are all there now.
  store->flush();
  EXPECT_EQ(store->writes_committed(), store->writes_made());
  EXPECT_EQ(rows_on_disk(), 4);
}

// ---------------------------------------------------------------------------------------------

// How many entries the database file holds by itself, ignoring its log: a copy of the file is
// opened in another folder.
long long entries_in_main_file(const fs::path& path, const fs::path& scratch) {
  const fs::path copy = scratch / "copy.db";
  std::error_code ec;
  // Leftovers of an earlier call have to go: copy_file refuses an existing target, and an old log
  // beside the new copy could be applied to it. The removals may find nothing, so ec is looked at
  // only after the copy, and a failed copy gives -1.
  fs::remove(copy, ec);
  fs::remove(scratch / "copy.db-wal", ec);
  fs::remove(scratch / "copy.db-shm", ec);
  fs::copy_file(path, copy, ec);
  if (ec) return -1;
  RawDb raw(copy);
  return raw.scalar("SELECT count(*) FROM progress");
}

TEST(StoreCheckpoint, LogIsCopiedIntoTheFileWhileTheGameRunsAndOnClose) {
  TempDir dir;
  TempDir scratch;
  const fs::path path = dir / "save.db";
  constexpr int kCount = 400;
  {
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < kCount; ++i) store->set_float("payment." + std::to_string(i), i * 0.5f);
    ASSERT_TRUE(fs::exists(dir / "save.db-wal"));
    // The background thread gets there within a second or so; the deadline only stops a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long long in_file = -1;
    // The count goes up just after the checkpoint has put the entries into the file.
    while (((in_file = entries_in_main_file(path, scratch.path())) != kCount ||
            store->checkpoint_count() == 0) &&
           std::chrono::steady_clock::now() < deadline) {
      // Each pass opens a copy of the file, so the polling itself takes no SQLite lock on the
      // store's own database.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(in_file, kCount);
    EXPECT_GT(store->checkpoint_count(), 0u);
    // Written after the checkpoint was seen. The count of 400 + 1 = 401 below shows that this
    // entry, too, is in the main file once the store has closed.
    store->set_int("last", 1);
  }
  EXPECT_EQ(entries_in_main_file(path, scratch.path()), kCount + 1);
  EXPECT_FALSE(fs::exists(dir / "save.db-wal")) << "a clean close leaves no log behind";
}

// ---------------------------------------------------------------------------------------------

TEST(StoreCurrent, CurrentIsTheStoreSetLastUntilItIsDestroyed) {
  auto first = ProgressStore::open_in_memory();
  auto second = ProgressStore::open_in_memory();
  ProgressStore::set_current(first.get());
  EXPECT_TRUE(ProgressStore::has_current());
  EXPECT_EQ(&ProgressStore::current(), first.get());
  ProgressStore::set_current(second.get());
  EXPECT_EQ(&ProgressStore::current(), second.get());
  first.reset();
  EXPECT_EQ(&ProgressStore::current(), second.get()) << "destroying another store changes nothing";
  // Destroying the store that is current clears the setting, so has_current() turns false and no
  // pointer to a destroyed store stays behind.
  second.reset();
  EXPECT_FALSE(ProgressStore::has_current());
}

TEST(StoreCurrentDeathTest, CurrentWithoutAStoreStopsWithAHint) {
  // The threadsafe style runs the test again in a newly started process instead of only forking
  // this one, which matters where other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ProgressStore::set_current(nullptr);
  EXPECT_DEATH(static_cast<void>(ProgressStore::current()), "No progress store: open one");
}

}  // namespace
