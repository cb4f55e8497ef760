// ribnest-cli run as its own process: exports, refused exports, bad usage, file errors, and the
// lists and picture it writes, checked against what the in-memory form shows for the same input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "app/memory_form.h"
#include "app/program.h"
#include "wing/settings_table.h"

// Starts ribnest-cli as a child process and judges it by its exit status, its two output streams
// and the files it leaves. RunProgram spawns the process and serves its pipes, RunCli puts the
// tool's path in front, and the tests compare the CliResult that comes back. The CliTest fixture
// gives each test a folder of its own, which Path and Expand put into arguments and expected
// messages. Window runs the same program in memory as the reference for lists and pictures. The
// statuses expected are 0 for success, 1 for files, streams or memory that fail, 2 for bad options
// or input and 3 for a refused export.
extern char** environ;

namespace ribnest {
namespace {

namespace fs = std::filesystem;

struct CliResult {
  int status = -1;  // the exit status; -1 when the process did not exit normally (a crash)
  // With Output::Closed or Output::Full the child has no writer on the out pipe, so out comes back
  // empty and only err and the status tell what happened.
  std::string out, err;
};

// Where the program's standard output goes: a pipe the test reads, nowhere (closed) or a full device.
enum class Output { Pipe, Closed, Full };

// Runs a program (found on the PATH when the name has no slash), feeding input to its standard input.
CliResult RunProgram(const std::vector<std::string>& command, const std::string& input = "",
                     Output output = Output::Pipe) {
  // Without this a write to a child that has already exited would kill the test process; ignored,
  // it makes write return -1 and the loop below closes the input. The setting holds for the whole
  // process and is passed on to the children.
  std::signal(SIGPIPE, SIG_IGN);  // the program may leave its input unread
  // The pipes are close-on-exec, so the child keeps only the copies made by dup2. If it also held
  // the write end of its own input, it would wait for an end of file that cannot come.
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  switch (output) {
    case Output::Pipe:
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      break;
    case Output::Closed:
      // The child starts without descriptor 1, so the next file it opens could be given that
      // number and receive what is meant for standard output. The closed-output test looks at the
      // exported files for this reason.
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
    case Output::Full:
      // On Linux, opening /dev/full works and each write to it fails with ENOSPC, so the failure
      // appears when the output is written or flushed, not before.
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // posix_spawnp wants pointers to writable characters, so the arguments are copied. argv points
  // into argvText, which must neither grow nor go away before the spawn; the null pointer at the
  // end marks where the list stops.
  std::vector<std::string> argvText = command;
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The call returns an error number and does not set errno. Passing environ gives the child the
  // test's own environment, and the null attributes leave its signal settings as inherited.
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  // After the spawn the parent closes its copies of the child's pipe ends. While it held a write
  // end itself, reading the child's output would never reach the end of file and the loop below
  // would not finish.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  CliResult result;
  // No child exists here, so there is nothing to wait for; the parent's three pipe ends are closed
  // and the status stays -1, which none of the expected exit statuses equals.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << command[0];
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }

  // Input and both outputs move at once, so that no pipe fills up while another is waited on.
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  // Counts the input bytes the child's pipe has taken. The descriptor is non-blocking, so a large
  // input goes over in several partial writes and this is where the next one resumes.
  std::size_t written = 0;
  int inFd = in[1];
  // With no input the pipe is closed at once, so a child that reads standard input sees its end
  // immediately. From here on -1 stands for a stream that is finished.
  if (input.empty()) {
    ::close(inFd);
    inFd = -1;
  }
  std::string* sinks[] = {&result.out, &result.err};
  int outFds[] = {out[0], err[0]};
  while (inFd >= 0 || outFds[0] >= 0 || outFds[1] >= 0) {
    // poll skips negative descriptors and sets their revents to 0. Finished streams therefore drop
    // out while the positions stay fixed: slot 0 is the input, slots 1 and 2 are standard output
    // and standard error.
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFds[0], POLLIN, 0}, {outFds[1], POLLIN, 0}};
    // A poll interrupted by a signal returns -1 and leaves nothing usable in fds, so the round is
    // started again.
    if (::poll(fds, 3, -1) < 0) continue;
    // Any event counts, not just POLLOUT: when the child has closed its input, poll reports an
    // error condition, the write then fails, and that failure is what ends the feeding.
    if (inFd >= 0 && fds[0].revents != 0) {
      const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A failed write ends the input just as a complete one does, because a child may exit
      // without reading everything. Closing the pipe is also what tells the child that the input
      // is over.
      if (n < 0 || written == input.size()) {
        ::close(inFd);
        inFd = -1;
      }
    }
    for (int k = 0; k < 2; ++k) {
      // Slot k + 1 belongs to output k, since the input holds slot 0.
      if (outFds[k] < 0 || fds[k + 1].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(outFds[k], buffer, sizeof buffer);
      // Both an end of file (0) and a read error (-1) close the stream. A hang-up with data still
      // in the pipe goes on being read, so the last output before the exit is not lost.
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(outFds[k]);
        outFds[k] = -1;
      }
    }
  }
  // The wait comes after both outputs have ended, so a child with much to print cannot hang on a
  // full pipe while the parent waits for its exit. It also reaps the process.
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  // A process ended by a signal does not pass WIFEXITED and keeps -1. The tests compare with 0 to
  // 3, so a crash cannot be taken for a refusal.
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  return result;
}

// Runs ribnest-cli with the arguments.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "",
                 Output output = Output::Pipe) {
  // RIBNEST_CLI_PATH is a string macro the build must supply; the tests then hold for the binary
  // it names and do not depend on the PATH.
  std::vector<std::string> command{RIBNEST_CLI_PATH};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram(command, input, output);
}

// Reads in binary, so CR LF endings survive for the byte comparisons. A file that cannot be opened
// reads as "", so two equal reads alone do not show that either file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Splits at LF and drops it; a CR before it stays on the line. A last line without a break counts,
// and a final break adds no empty line: "a\nb" and "a\nb\n" both give two lines, "" gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The window's state after the user has made some settings and selected the root chord: what the
// command line has to reproduce.
struct Window {
  // The order matters: the form is attached before the program starts, the settings are made and
  // their notifications worked off, and the root chord is selected last, so the drawing it
  // triggers already has the settings. Select must succeed, so root has to be an entry of the
  // list.
  explicit Window(const std::function<void(MemoryForm&)>& settings, const std::string& root = "150") {
    form.Attach(program);
    program.Start();
    settings(form);
    RunQueued();
    EXPECT_TRUE(form.Select(Ctl::COMBO1, root));
    RunQueued();
  }
  // Works off notifications until none is queued. The count is tested first, so WaitEvent is
  // called only while something is waiting, and a false from it ends the loop as well.
  void RunQueued() {
    while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  }
  // The form is declared before the program because the program is constructed with references to
  // it; members are built in this order and destroyed in reverse.
  MemoryForm form;
  Program program{form, form};
};

constexpr int kPbmRowBytes = 119;  // 948 pixels, 8 to a byte, the last byte half used
// The header is 11 bytes long: 3 for the "P4" line and 8 for "948 140" with its break. The
// subtraction drops the terminating null that sizeof counts.
constexpr std::size_t kPbmHeaderSize = sizeof("P4\n948 140\n") - 1;

// The highest bit of a byte is its leftmost pixel. Pixel x = 21 of row 0 lies in byte 21 / 8 = 2
// after the header, under the mask 0x80 >> 5 = 0x04. Nothing is range-checked, so callers first
// assert the size of the whole picture.
bool PbmPixel(const std::string& pbm, int x, int y) {
  const auto byte = static_cast<unsigned char>(pbm[kPbmHeaderSize + y * kPbmRowBytes + x / 8]);
  return (byte & (0x80 >> (x % 8))) != 0;
}

// GoogleTest makes a new fixture object for each test, so no test sees another's files. This is
// what allows the tests to compare the complete contents of the folder.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in the string itself, so the pattern holds the real folder name
    // only after the call and dir is taken from it then.
    std::string pattern = (fs::temp_directory_path() / "ribnest-cli-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Joins by plain text under the test's folder, so the result equals what the tool prints when it
  // is given the same path. A name may include a subfolder, as "warned/w" does.
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before a child is started to read it.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  // The names in the test's folder, sorted.
  std::vector<std::string> Files() const {
    // Lists one level only, folders included, by bare name. Directory order is unspecified, so the
    // names are sorted; in that order "w-1.svg" stands before "w.svg", because '-' sorts below
    // '.'.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Arguments with "{dir}" standing for the test's folder.
  std::vector<std::string> Expand(std::vector<std::string> args) const {
    // The arguments come in by value, so the tables of cases keep their placeholders. Each
    // argument is searched again after a replacement, which handles several placeholders in one
    // text; 5 is the length of "{dir}".
    for (std::string& arg : args)
      for (std::size_t at; (at = arg.find("{dir}")) != std::string::npos;) arg.replace(at, 5, dir.string());
    return args;
  }

  fs::path dir;
};

TEST_F(CliTest, RootOnlyExportWritesOneFileAndPrintsItsPath) {
  const CliResult r = RunCli({"--root", "150", "--out", Path("wing.svg")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("wing.svg") + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Files(), std::vector<std::string>{"wing.svg"});
  const std::string svg = ReadFile(dir / "wing.svg");
  EXPECT_TRUE(svg.starts_with("<svg\r\n")) << svg.substr(0, 40);
  EXPECT_TRUE(svg.ends_with("</svg>\r\n"));
  // The blank before width matters: it keeps attributes such as stroke-width from matching. The
  // same form of search is used in the series tests.
  EXPECT_NE(svg.find(" width=\"150\""), std::string::npos);
}

TEST_F(CliTest, SeriesWritesTheRootFileThenEachRibInOrderAndShowsTheLastRib) {
  // A count of 3 gives four files: the root rib under the plain base name and three more, the last
  // at the tip chord. The base is given without .svg here, and the names come out with it.
  const CliResult r = RunCli(
      {"--root", "150", "--tip", "120", "--count", "3", "--out", Path("base"), "--x-list", Path("x.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  // Standard output lists the exported ribs in the order they were made. The coordinate list x.txt
  // is written too but is not named there.
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{Path("base.svg"), Path("base-1.svg"), Path("base-2.svg"),
                                                    Path("base-3.svg")}));
  EXPECT_EQ(r.err, "") << "information boxes print nothing";
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"base-1.svg", "base-2.svg", "base-3.svg", "base.svg", "x.txt"}));
  EXPECT_NE(ReadFile(dir / "base.svg").find(" width=\"150\""), std::string::npos);
  EXPECT_NE(ReadFile(dir / "base-3.svg").find(" width=\"120\""), std::string::npos);
  // The lists are written at the end, so they show the tip rib the series ended with.
  EXPECT_TRUE(ReadFile(dir / "x.txt").starts_with("  1  120.00\r\n"));
}

// Any chord from 10 to 2000 mm, as typed: the files and lists are at that chord, and the tip is
// compared with the root as a number ("90" is below "150", though above it as text).
TEST_F(CliTest, AnyChordFrom10To2000MmAndTheTipComparedAsANumber) {
  // A case gives the arguments, the exit status and the widths expected in the SVG files. A
  // refused case has no widths, which also makes the expected standard output empty.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> widths;  // of the files written, root first
  };
  // From 250 to 90 in two steps each rib is 80 mm shorter: 250, 170, 90. The pair 2000 and 10 with
  // a count of 1 expects the root's file alone. A tip equal to the root is accepted, while 99.99
  // against 100 is refused.
  const Case cases[] = {
      {{"--root", "250", "--tip", "90", "--count", "2"}, 0, {"250", "170", "90"}},
      {{"--root", "137.5"}, 0, {"138"}},  // the width is written as a whole number
      {{"--root", "2000", "--tip", "10", "--count", "1"}, 0, {"2000"}},
      {{"--root", "10"}, 0, {"10"}},
      {{"--root", "150", "--tip", "150.00", "--count", "2"}, 0, {"150", "150", "150"}},
      {{"--root", "90", "--tip", "150", "--count", "2"}, 3, {}},
      {{"--root", "99.99", "--tip", "100", "--count", "2"}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--out", Path("w"), "--x-list", Path("x.txt")});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    std::vector<std::string> written;
    // Builds the expected paths beside the width checks: index 0 is w.svg, index k is w-k.svg. The
    // whole list is then compared with standard output, so an extra or misplaced file fails too.
    for (std::size_t k = 0; k < c.widths.size(); ++k) {
      const std::string name = k == 0 ? "w.svg" : "w-" + std::to_string(k) + ".svg";
      written.push_back(Path(name));
      EXPECT_NE(ReadFile(dir / name).find(" width=\"" + c.widths[k] + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(Lines(r.out), written);
    // A refusal must be the one about the tip's chord, recognised by the window's own wording in
    // the message, and not some other reason for status 3.
    if (c.status == 3) {
      EXPECT_NE(r.err.find("翼端の翼弦長"), std::string::npos) << r.err;
    }
    // The cases share one folder and the same names, so it is emptied after each; a file from the
    // case before could otherwise satisfy the next one.
    for (const std::string& name : Files()) fs::remove(dir / name);
  }
}

// Free spars go into the files after everything else; where a notch leaves too little wood the run
// says so for that rib's file and still succeeds; the least thickness changes no file.
TEST_F(CliTest, FreeSparsAndWoodLeftWarnings) {
  // The two --spar options with their values must stay the last four entries, because the
  // comparison run further down cuts off exactly those four.
  const std::vector<std::string> panel{
      "--root", "150",     "--tip", "110",    "--count", "2",      "--spar2",
      "5x5",    "--spar4", "5x5",   "--spar", "60%:6x9", "--spar", "20mm:3×2.5:lower"};
  // The same panel is run twice into separate folders with only --min-web changed, so any
  // difference between the SVG files would come from that limit.
  std::vector<std::string> warned = panel, quiet = panel;
  fs::create_directories(dir / "warned");
  fs::create_directories(dir / "quiet");
  warned.insert(warned.end(), {"--out", Path("warned/w"), "--min-web", "6"});
  quiet.insert(quiet.end(), {"--out", Path("quiet/w"), "--min-web", "0"});
  const CliResult loud = RunCli(warned);
  EXPECT_EQ(loud.status, 0) << loud.err;
  const std::string warning = "ribnest-cli: warning: " + Path("warned/w");
  // Free spars are numbered after the four fixed ones, so the first --spar is spar 5. The chords
  // are 150, 130 and 110 mm, and the wood left below it shrinks with them: 4.43, 2.52 and 0.86 mm,
  // all under the limit of 6.
  EXPECT_EQ(Lines(loud.err), (std::vector<std::string>{
                                 warning + ".svg: spar 5 leaves 4.43 mm of wood to the lower skin",
                                 warning + "-1.svg: spar 2 and spar 4 leave 5.03 mm of wood",
                                 warning + "-1.svg: spar 5 leaves 2.52 mm of wood to the lower skin",
                                 warning + "-2.svg: spar 2 and spar 4 leave 2.89 mm of wood",
                                 warning + "-2.svg: spar 5 leaves 0.86 mm of wood to the lower skin",
                             }));
  // With a limit of 0 the same notches give no warning, so standard error is empty.
  const CliResult silent = RunCli(quiet);
  EXPECT_EQ(silent.status, 0) << silent.err;
  EXPECT_EQ(silent.err, "");
  for (const char* name : {"w.svg", "w-1.svg", "w-2.svg"}) {
    const std::string svg = ReadFile(dir / "quiet" / name);
    EXPECT_EQ(svg, ReadFile(dir / "warned" / name)) << name;
    // Three lines more per free spar than without them.
    const auto lineCount = [](const std::string& text) {
      std::size_t n = 0;
      for (std::size_t at = 0; (at = text.find("<line", at)) != std::string::npos; ++at) ++n;
      return n;
    };
    // Dropping the last four entries gives the panel without its two free spars. Each of them
    // draws three lines, so the files must differ by 2 x 3 = 6.
    std::vector<std::string> plain(panel.begin(), panel.end() - 4);
    plain.insert(plain.end(), {"--out", Path("plain")});
    ASSERT_EQ(RunCli(plain).status, 0);
    const std::string plainName =
        std::string(name) == "w.svg" ? "plain.svg" : "plain" + std::string(name + 1);
    EXPECT_EQ(lineCount(svg), lineCount(ReadFile(dir / plainName)) + 6) << name;
  }

  // Without a positive aileron cut spars 1 to 4 are not drawn, which is said once; free spars are.
  const CliResult uncut = RunCli({"--root", "150", "--tip", "120", "--count", "3", "--spar1", "3x3",
                                  "--aileron-cut", "0", "--spar", "50%:3x3", "--out", Path("uncut")});
  EXPECT_EQ(uncut.status, 0) << uncut.err;
  EXPECT_EQ(uncut.err,
            "ribnest-cli: note: without a positive --aileron-cut the notches of spars 1 to 4 are not drawn "
            "(those of "
            "--spar are)\n");
}

// Runs one panel twice, with and without the extra formats, to show that asking for them adds
// files but does not change a byte of the plain SVG files.
TEST_F(CliTest, DxfAndTrueScaleFilesFollowTheSvgOfEachRibAndLeaveItAsItWas) {
  const std::vector<std::string> panel{"--root", "150", "--tip", "120", "--count", "2", "--spar2", "4x4"};
  std::vector<std::string> plain = panel, formats = panel;
  fs::create_directories(dir / "plain");
  fs::create_directories(dir / "formats");
  plain.insert(plain.end(), {"--out", Path("plain/wing")});
  formats.insert(formats.end(),
                 {"--out", Path("formats/wing"), "--svg-mm", "--labels", "--dxf", "--stroke", "0.25"});
  const CliResult without = RunCli(plain), with = RunCli(formats);
  ASSERT_EQ(without.status, 0) << without.err;
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(with.err, "");
  std::vector<std::string> expected;
  // Each rib's files stay together in the order SVG, DXF, true-scale SVG, even though --svg-mm
  // stands before --dxf on the command line.
  for (const char* rib : {"wing", "wing-1", "wing-2"})
    for (const char* extension : {".svg", ".dxf", ".mm.svg"})
      expected.push_back(Path("formats/") + rib + extension);
  EXPECT_EQ(Lines(with.out), expected);
  for (const char* name : {"wing.svg", "wing-1.svg", "wing-2.svg"})
    EXPECT_EQ(ReadFile(dir / "plain" / name), ReadFile(dir / "formats" / name)) << name;
  // The stroke width is looked for in the true-scale file and the label layer in the DXF, so each
  // option is seen to reach a format it belongs to.
  EXPECT_NE(ReadFile(dir / "formats" / "wing-1.mm.svg").find("stroke-width:0.25;"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "formats" / "wing-2.dxf").find("LABEL"), std::string::npos);
}

TEST_F(CliTest, SheetsAndTemplateFollowTheRibFilesOneLineEach) {
  // A count of 15 makes 16 ribs with the root. The number of sheets is not fixed here; the test
  // derives it from the output, so a better or worse nesting does not break it.
  const std::vector<std::string> panel{"--root", "200", "--tip", "101", "--count", "15", "--spar2", "4x4"};
  std::vector<std::string> args = panel;
  args.insert(args.end(), {"--out", Path("wing"), "--sheet", "600x80", "--gap", "2.5", "--pdf", "letter",
                           "--dxf", "--stroke", "0.2"});
  const CliResult r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // 16 ribs, each an SVG and a DXF, then the sheets, each a DXF and an SVG, then the template.
  ASSERT_GE(lines.size(), 32u + 3u);
  // 16 ribs with two files each fill indices 0 to 31, so the last of them is the DXF of rib 15 and
  // the sheets begin at index 32.
  EXPECT_EQ(lines[31], Path("wing-15.dxf"));
  std::vector<std::string> rest(lines.begin() + 32, lines.end());
  std::vector<std::string> expected;
  // What remains is two files for each sheet and one template, so s sheets leave 2s + 1 lines.
  // With 5 lines left, k takes 1 and 2, since 2 x 3 is no longer below 5.
  for (std::size_t k = 1; 2 * k < rest.size(); ++k)
    for (const char* extension : {".dxf", ".svg"})
      expected.push_back(Path("wing-sheet-") + std::to_string(k) + extension);
  expected.push_back(Path("wing-print.pdf"));
  EXPECT_EQ(rest, expected);
  // expected holds 2s + 1 names, and the integer division gives back s, the count the summary on
  // standard error must show.
  const std::string sheets = std::to_string(expected.size() / 2);
  // The sheet was given as 600x80 and is reported as 80 x 600, so the order in which the two sides
  // are typed does not carry over into the message.
  EXPECT_TRUE(
      r.err.starts_with("ribnest-cli: 16 ribs on " + sheets + " sheets of 80 x 600 mm; the ribs cover "))
      << r.err;
  EXPECT_TRUE(r.err.ends_with(" % of the sheets' area\n")) << r.err;
  // The stroke option works on the sheets' SVG files as well; this run does not ask for --svg-mm.
  EXPECT_NE(ReadFile(dir / "wing-sheet-1.svg").find("stroke-width:0.2;"), std::string::npos);
  EXPECT_TRUE(ReadFile(dir / "wing-print.pdf").starts_with("%PDF-1.7\n"));
}

TEST_F(CliTest, AnEarlierExportsSheetsAndRibFilesBeyondThisOneAreRemovedOnStandardError) {
  const std::vector<std::string> panel{"--root", "200", "--tip", "101", "--out", Path("w"), "--dxf"};
  // The first run makes ribs up to w-15 and two sheets; the second has one rib fewer and a wider
  // sheet, which needs just one. What is left over is therefore the two files of rib 15 and the
  // two of sheet 2.
  std::vector<std::string> first = panel, second = panel;
  first.insert(first.end(), {"--count", "15", "--sheet", "80x600"});     // two sheets
  second.insert(second.end(), {"--count", "14", "--sheet", "100x600"});  // one sheet
  ASSERT_EQ(RunCli(first).status, 0);
  // Shows that the files to be removed did exist after the first run; without this the checks at
  // the end could pass with nothing removed.
  ASSERT_TRUE(fs::exists(dir / "w-sheet-2.svg") && fs::exists(dir / "w-15.dxf"));
  const CliResult r = RunCli(second);
  EXPECT_EQ(r.status, 0) << r.err;
  // The first run's list (w.files) named them all, the series' last SVG file among them.
  EXPECT_TRUE(r.err.starts_with("ribnest-cli: removed '" + Path("w-15.svg") +
                                "', left by an earlier export\n"
                                "ribnest-cli: removed '" +
                                Path("w-15.dxf") +
                                "', left by an earlier export\n"
                                "ribnest-cli: removed '" +
                                Path("w-sheet-2.dxf") +
                                "', left by an earlier export\n"
                                "ribnest-cli: removed '" +
                                Path("w-sheet-2.svg") +
                                "', left by an earlier export\nribnest-cli: 15 ribs on 1 sheet"))
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "w-sheet-2.svg") || fs::exists(dir / "w-sheet-2.dxf") ||
               fs::exists(dir / "w-15.dxf") || fs::exists(dir / "w-15.svg"));
}

TEST_F(CliTest, ASeriesTaperingToNothingCountsOnlyTheRibsWithLines) {
  // Without a tip the last rib has chord 0: it has a file, but nothing to lay on a sheet.
  const CliResult r = RunCli({"--root", "200", "--count", "15", "--out", Path("wing"), "--sheet", "80x600"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A count of 15 makes 16 rib files, but the rib at chord 0 has no lines, so 15 are counted on
  // the sheets.
  EXPECT_TRUE(r.err.starts_with("ribnest-cli: 15 ribs on ")) << r.err;
}

TEST_F(CliTest, ARibLargerThanTheSheetIsARefusal) {
  // The rib is 150 mm long and the sheet 150 mm on its longer side, which leaves no room once the
  // gap of 2 mm is taken into account.
  const CliResult r = RunCli({"--root", "150", "--out", Path("wing"), "--sheet", "100x150"});
  EXPECT_EQ(r.status, 3) << r.err;
  // The refusal concerns the sheets only: the rib's own file was already written, so it is listed
  // and stays, although the run ends with status 3.
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{Path("wing.svg")}));
  EXPECT_TRUE(r.err.starts_with("ribnest-cli: the rib of " + Path("wing.svg") + " (150 x ")) << r.err;
  // The rib's height is left out of the expected text, so the message is matched in two pieces
  // around it. The English wording comes first and the Japanese follows in brackets.
  EXPECT_NE(r.err.find(" mm) does not fit a sheet of 100 x 150 mm with a gap of 2 mm (" + Path("wing.svg") +
                       " のリブ（150 x "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{"wing.files", "wing.svg"}));
}

TEST_F(CliTest, ARibTooThinForItsNumberIsWrittenWithoutOneAndSaysSo) {
  // The section is 0.008 of the chord thick at its middle, which is 1.2 mm at a chord of 150 mm.
  Write("thin.txt", "1 0\n0.5 0.004\n0 0\n0.5 -0.004\n1 0\n");
  const CliResult r =
      RunCli({"--root", "150", "--airfoil", Path("thin.txt"), "--out", Path("thin"), "--svg-mm", "--labels"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{Path("thin.svg"), Path("thin.mm.svg")}));
  EXPECT_NE(r.err.find("too thin for a legible number"), std::string::npos) << r.err;
  // The file is still written and listed; only the LABEL part must be absent, so asking for labels
  // does not make a thin rib fail.
  EXPECT_EQ(ReadFile(dir / "thin.mm.svg").find("LABEL"), std::string::npos);
}

TEST_F(CliTest, RefusedExportWarnsWritesNoSvgButStillTheList) {
  Write("empty.txt", "");
  // listStart is the first line of the x list after the refusal. It tells which chord the run had
  // reached: the root chord for most refusals, and 0.00 where the coordinates were not usable at
  // all.
  struct Case {
    std::vector<std::string> args;
    std::string warning;
    std::string listStart;  // the list as it stands after the refusal
  };
  // Each in English, with the window's own words after it.
  const Case cases[] = {
      {{"--root", "120", "--tip", "150"},
       "the tip chord must not be larger than the root chord "
       "(翼端の翼弦長(X最小値)は，X座標最大値より小さくしてください。)",
       "  1  120.00\r\n"},
      {{"--root", "150", "--tip", "120"},
       "a tip chord needs the number of ribs, 15 or less (リブの数を入力してください。（15以下）)",
       "  1  150.00\r\n"},
      {{"--root", "150", "--tip", "120", "--count", "16"},
       "the number of ribs must be 15 or less (リブの数を15以下にしてください。)",
       "  1  150.00\r\n"},
      // Without two lines of coordinates the export does nothing at all; the list keeps the
      // built-in airfoil at no chord, as at start.
      {{"--root", "150", "--airfoil", "{dir}/empty.txt"},
       "nothing was exported: the coordinate text holds fewer than two lines",
       "  1    0.00\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    std::vector<std::string> args = Expand(c.args);
    args.insert(args.end(), {"--out", Path("w.svg"), "--x-list", Path("x.txt")});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.err, "ribnest-cli: " + c.warning + "\n");
    EXPECT_EQ(r.out, "");
    // No SVG may appear, but the list does. The folder is compared as a whole, so any other file
    // left by a refused export would show.
    EXPECT_EQ(Files(), (std::vector<std::string>{"empty.txt", "x.txt"}));
    EXPECT_TRUE(ReadFile(dir / "x.txt").starts_with(c.listStart));
    // Removed so that the next case has to write its own list and cannot be judged by this one.
    fs::remove(dir / "x.txt");
  }
}

TEST_F(CliTest, AProjectWritesEveryRibByNameThenTheSheetsTemplateAndPlan) {
  const std::string project = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  // Nearly every kind of output is asked for at once, because the subject here is the order in
  // which a project run lists its files.
  const CliResult r =
      RunCli({"--project", project, "--out", Path("t"), "--dxf", "--sheet", "100x900", "--pdf", "a4",
              "--plan", "a4", "--dat-out", "--save-project", Path("copy.toml")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> listed;
  for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
    listed.push_back(r.out.substr(at, end - at));
  // The saved project comes first, then 30 ribs with three files each, then sheets, template and
  // plan. The later indices rely on at least this many lines, hence the assertion.
  ASSERT_GE(listed.size(), 1 + 30 * 3 + 5u);
  EXPECT_EQ(listed[0], Path("copy.toml"));
  EXPECT_EQ(listed[1], Path("t-L1.svg"));
  EXPECT_EQ(listed[2], Path("t-L1.dxf"));
  EXPECT_EQ(listed[3], Path("t-L1.dat"));
  // Fifteen left ribs with three files each take indices 1 to 45, so the right half begins at 46;
  // the sheets begin after 90 rib files, at 91.
  EXPECT_EQ(listed[3 * 15 + 1], Path("t-R1.svg"));
  EXPECT_EQ(listed[3 * 30 + 1], Path("t-sheet-1.dxf"));
  // The template is followed by exactly three more files, the last of them the plan's DXF, which
  // is why the places are counted from the end here: the number of sheets may vary.
  EXPECT_EQ(listed[listed.size() - 4], Path("t-print.pdf"));
  EXPECT_EQ(listed.back(), Path("t-plan.dxf"));
  for (const std::string& file : listed) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_NE(r.err.find("30 ribs on 2 sheets of 100 x 900 mm"), std::string::npos) << r.err;

  // The project written reads back to the same ribs: the same files.
  const CliResult again = RunCli({"--project", Path("copy.toml"), "--out", Path("u")});
  ASSERT_EQ(again.status, 0) << again.err;
  for (const char* rib : {"L1", "L9", "R15"})
    EXPECT_EQ(ReadFile(Path(std::string("u-") + rib + ".svg")),
              ReadFile(Path(std::string("t-") + rib + ".svg")))
        << rib;
}

// With --parts a rib lies on the sheets in more than one piece (its aileron part of its own): the
// line says how many pieces of how many ribs, the ribs counted from the rib files written.
TEST_F(CliTest, TheSheetsLineCountsThePartsAndTheRibsTheyComeFrom) {
  const std::string project = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  const CliResult r = RunCli({"--project", project, "--out", Path("t"), "--parts", "--sheet", "100x900"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The ribs are counted independently of the message, as the SVG files whose names do not contain
  // "-sheet-".
  int ribFiles = 0;
  for (const std::string& line : Lines(r.out))
    if (line.ends_with(".svg") && line.find("-sheet-") == std::string::npos) ++ribFiles;
  EXPECT_EQ(ribFiles, 30);
  const std::size_t at = r.err.find(" parts of 30 ribs on ");
  ASSERT_NE(at, std::string::npos) << r.err;
  // The number of parts is cut out of the message: from the known phrase the search goes back to
  // the nearest program prefix, and what lies between the two is the number handed to stoi.
  const std::size_t start = r.err.rfind("ribnest-cli: ", at) + std::string("ribnest-cli: ").size();
  EXPECT_GT(std::stoi(r.err.substr(start, at - start)), 30) << r.err;  // each rib's aileron part too
  EXPECT_NE(r.err.find(" mm; the parts cover "), std::string::npos) << r.err;

  // A rib in one piece is a rib: a single rib's series says only ribs.
  const CliResult single = RunCli({"--root", "150", "--tip", "120", "--count", "3", "--aileron-cut", "0",
                                   "--parts", "--out", Path("s"), "--sheet", "100x300"});
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_NE(single.err.find("ribnest-cli: 4 ribs on 1 sheet of 100 x 300 mm; the ribs cover "),
            std::string::npos)
      << single.err;
}

// --quiet leaves out the notes (the holes' weight, the sheets' line) and keeps every warning.
TEST_F(CliTest, QuietSaysTheWarningsAndNoNote) {
  // The arguments are chosen to give each kind of message: --holes a note, a least web of 20 mm
  // warnings, and --sheet the summary line.
  std::vector<std::string> args{"--root",  "150",     "--tip",   "120",     "--count",   "3",
                                "--parts", "--holes", "--spar",  "30%:5x5", "--min-web", "20",
                                "--out",   Path("q"), "--sheet", "100x300"};
  const CliResult chatty = RunCli(args);
  args.push_back("--quiet");
  const CliResult quiet = RunCli(args);
  // Status and standard output are compared with the first run's and not with fixed values, since
  // --quiet may change nothing except the messages.
  ASSERT_EQ(quiet.status, chatty.status) << quiet.err;
  EXPECT_EQ(quiet.out, chatty.out);
  std::string warnings;
  // The expected text is filtered out of the talkative run: its warning lines, in their order. The
  // quiet run must print exactly these and nothing more.
  for (const std::string& line : Lines(chatty.err))
    if (line.starts_with("ribnest-cli: warning: ")) warnings += line + "\n";
  // These three checks make sure the first run really had warnings, a note and a summary;
  // otherwise an equal but empty result would prove nothing.
  EXPECT_NE(warnings, "");
  EXPECT_NE(chatty.err.find("ribnest-cli: note: "), std::string::npos) << chatty.err;
  EXPECT_NE(chatty.err.find(" on 1 sheet of "), std::string::npos) << chatty.err;
  EXPECT_EQ(quiet.err, warnings);
}

// The progress of a long run is for a terminal: standard error written to a file holds the run's
// messages and no progress; on a terminal the line is rewritten in place and wiped out at the end.
// The run is one whose nesting lasts well beyond the 200 ms before a progress line shows: the
// trainer's parts all on one wide sheet.
TEST_F(CliTest, ProgressShowsOnATerminalAndNotInAFile) {
  const std::string project = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  // The command is one text for the shell, because it needs redirection. Its paths stand unquoted,
  // so they must hold no blanks or characters special to the shell. Standard output is discarded,
  // which leaves standard error as the only thing to look at.
  const std::string run = std::string(RIBNEST_CLI_PATH) + " --project " + project + " --out " + Path("t") +
                          " --parts --holes --sheet 300x900 >/dev/null";
  const CliResult toFile = RunProgram({"/bin/sh", "-c", run + " 2>" + Path("err.txt")});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  const std::string logged = ReadFile(dir / "err.txt");
  EXPECT_NE(logged.find(" parts of 30 ribs on "), std::string::npos) << logged;
  // A carriage return is what rewrites a progress line in place, so finding none shows that no
  // progress reached the file.
  EXPECT_EQ(logged.find('\r'), std::string::npos) << logged;
  EXPECT_EQ(logged.find("nesting"), std::string::npos) << logged;

  // script(1) gives the run a terminal of its own and copies what it shows.
  const CliResult onTerminal = RunProgram({"script", "-qec", run, "/dev/null"});
  if (onTerminal.status == -1 || onTerminal.out.empty()) GTEST_SKIP() << "no script(1) here";
  ASSERT_EQ(onTerminal.status, 0) << onTerminal.out;
  const std::string& shown = onTerminal.out;
  const std::size_t nesting = shown.find("\rnesting ");
  // The progress line begins with a carriage return, so the search includes it; the number of
  // parts, the ellipsis and the percentage have to follow.
  ASSERT_NE(nesting, std::string::npos) << shown;
  EXPECT_NE(shown.find(" parts … ", nesting), std::string::npos) << shown;
  EXPECT_NE(shown.find(" %", nesting), std::string::npos) << shown;
  // The last progress line is wiped out with spaces before the run's own messages.
  const std::size_t summary = shown.find("ribnest-cli: ");
  ASSERT_NE(summary, std::string::npos) << shown;
  // Progress comes before the run's messages and must not come back after them; the wiping is seen
  // as blanks and a return directly before the first message.
  EXPECT_LT(nesting, summary);
  EXPECT_EQ(shown.find("nesting", summary), std::string::npos) << shown;
  EXPECT_TRUE(shown.substr(0, summary).ends_with(" \r")) << shown;

  // On a terminal too, --quiet silences both the progress and the summary.
  const CliResult quiet = RunProgram({"script", "-qec", run + " --quiet", "/dev/null"});
  ASSERT_EQ(quiet.status, 0) << quiet.out;
  EXPECT_EQ(quiet.out.find("nesting"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find(" parts of "), std::string::npos) << quiet.out;
}

// An earlier run's sheets beyond this run's last go and are named; a name this run would not write
// (a leading zero) and kinds it was not asked for stay.
TEST_F(CliTest, AProjectRunRemovesTheSheetsAnEarlierRunLeftBeyondItsLast) {
  // These stand in for an earlier run's output. There is no t.files in the folder, so the two
  // leftover sheets have to be recognised by their names alone.
  for (const char* name : {"t-sheet-3.dxf", "t-sheet-3.svg", "t-sheet-03.svg", "t-plan.pdf"})
    std::ofstream(Path(name)) << "earlier";
  const std::string project = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  // This run fills two sheets, so number 3 lies just beyond its last. It asks for no plan, which
  // is why t-plan.pdf must be left as it is.
  const CliResult r = RunCli({"--project", project, "--out", Path("t"), "--sheet", "100x900"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(Path("t-sheet-2.svg")));
  for (const char* name : {"t-sheet-3.dxf", "t-sheet-3.svg"}) {
    EXPECT_FALSE(fs::exists(Path(name))) << name;
    EXPECT_NE(r.err.find("ribnest-cli: removed '" + Path(name) + "', left by an earlier export\n"),
              std::string::npos)
        << r.err;
  }
  // The contents are compared and not just the existence, so a file that was rewritten under the
  // same name would fail as well.
  for (const char* name : {"t-sheet-03.svg", "t-plan.pdf"})
    EXPECT_EQ(ReadFile(Path(name)), "earlier") << name;
}

TEST_F(CliTest, AnXflr5FileIsReadWithItsFoilsAndSavedAsAProject) {
  const std::string xml = std::string(RIBNEST_TEST_DATA) + "/xflr5/glider.xml";
  const std::string foils = std::string(RIBNEST_TEST_DATA) + "/xflr5/foils";
  // A foil found nowhere is refused, with where it was looked for, and nothing is written.
  const CliResult missing = RunCli({"--project", xml, "--save-project", Path("g.toml"), "--out", Path("g")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "ribnest-cli: " + xml + ": 1 foil is missing:\n" + xml +
                             ":67: Right_Side_FoilName: 'Unknown foil' is not found as '" +
                             std::string(RIBNEST_TEST_DATA) +
                             "/xflr5/Unknown foil.dat' and is no NACA name\n");
  EXPECT_EQ(Files(), std::vector<std::string>{});

  // The folder of foils supplies what was missing, and the other two options set what the XFLR5
  // file does not say about ribs.
  const CliResult r = RunCli({"--project", xml, "--foils", foils, "--rib-spacing", "100", "--aileron-cut",
                              "15", "--save-project", Path("g.toml"), "--out", Path("g"), "--plan", "a4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string saved = ReadFile(Path("g.toml"));
  // 420 / 100 is 4.2, which is rounded to 4 whole rib spaces.
  EXPECT_NE(saved.find("ribs = 4\n"), std::string::npos) << saved;  // 420 mm every 100 mm
  EXPECT_NE(saved.find("airfoil = \"naca 2410\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("aileron_cut = 15\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("dihedral = 3\n"), std::string::npos) << saved;
  // The ribs run to number 8 on each side. R8 is there and R9 is not, which pins the count without
  // listing the folder.
  EXPECT_TRUE(fs::exists(Path("g-L1.svg")) && fs::exists(Path("g-R8.svg")) && fs::exists(Path("g-plan.pdf")));
  EXPECT_FALSE(fs::exists(Path("g-R9.svg")));
  // Rib spacing and foils belong to the import of an XFLR5 file. The saved project already holds
  // ribs and airfoils, so both options are refused with it.
  EXPECT_EQ(RunCli({"--project", Path("g.toml"), "--rib-spacing", "100"}).status, 2);  // not an XFLR5 file
  EXPECT_EQ(RunCli({"--project", Path("g.toml"), "--foils", foils}).status, 2);
}

// Hostile projects and XFLR5 files: each refused with exit 2 and its message before a file is
// written.
TEST_F(CliTest, HostileWingsExitTwoAndWriteNothing) {
  const std::string xmlHead =
      "<explane><Units><length_unit_to_meter>0.001</length_unit_to_meter></Units><wing><Sections>\n"
      "<Section><y_position>0</y_position><Chord>200</Chord><xOffset>0</xOffset><Twist>0</Twist>"
      "<Right_Side_FoilName>NACA 2412</Right_Side_FoilName></Section>\n";
  // Only the outer section's position and twist vary. Washout is the root's twist less the tip's,
  // so a twist of -200 against 0 is reported as a washout of 200.
  const auto xml = [&](const std::string& y, const std::string& twist) {
    return xmlHead + "<Section><y_position>" + y +
           "</y_position><Chord>180</Chord><xOffset>0</xOffset><Twist>" + twist +
           "</Twist><Right_Side_FoilName>NACA "
           "2412</Right_Side_FoilName></Section>\n</Sections></wing></explane>\n";
  };
  const std::string toml =
      "airfoil = \"built-in\"\nroot_chord = 150\n[[panel]]\nspan = 300\nribs = 4\ntip_chord = 120\n";
  const struct {
    std::string file, text, message;
  } cases[] = {
      {"a.xml", xml("-1e300", "0"), "a.xml:3: y_position: '-1e300' is out of range"},
      {"b.xml", xml("100000", "0"),
       "b.xml:3: y_position (panel[1].span): '100000': a length must lie from 1 to 20000 mm"},
      {"c.xml", xml("1e9", "0"),
       "c.xml:3: y_position (panel[1].span): '1000000000': a length must lie from 1 to 20000 mm"},
      {"d.xml", xml("500", "-200"),
       "d.xml:3: Twist (panel[1].washout): '200': an angle must lie from -45 to 45 degrees"},
      {"e.toml", toml + "washout = 40\n[[panel]]\nspan = 300\nribs = 4\ntip_chord = 120\nwashout = 40\n",
       "e.toml:12: panel[2].washout: the washout summed from the root comes to 80° here"},
      {"f.toml", toml + "[rib]\ntab_at = [\"20%\", \"120%\"]\n",
       "f.toml:8: rib.tab_at: '120%': a place must lie between 0 and 100 %"},
      {"g.toml", toml + "twist = 3\nkerf = 0.15\n", "g.toml:7: panel[1].twist: unknown key"},
      {"h.toml",
       "airfoil = \"built-in\"\nroot_chord = 150\n[[panel]]\nspan = 300\nstations = [0, 200, 100, 300]\n"
       "tip_chord = 120\n",
       "h.toml:5: panel[1].stations: 200 and 100 mm are not ascending"},
  };
  for (const auto& c : cases) {
    Write(c.file, c.text);
    const CliResult r =
        RunCli({"--project", Path(c.file), "--out", Path("w"), "--save-project", Path("s.toml")});
    EXPECT_EQ(r.status, 2) << c.file << r.err;
    // Each message begins with its file's name, so Path turns the whole text into the full path
    // followed by the rest of the message.
    EXPECT_TRUE(r.err.starts_with("ribnest-cli: " + Path(c.message))) << r.err;
    EXPECT_EQ(r.out, "");
    // Just the input may remain: neither a rib nor the project to be saved is written before the
    // input has been found good.
    EXPECT_EQ(Files(), std::vector<std::string>{c.file});
    fs::remove(Path(c.file));
  }
}

TEST_F(CliTest, AFaultyProjectExitsTwoNamingFileLineAndKey) {
  Write("w.toml",
        "airfoil = \"built-in\"\nroot_chord = 150\n[[panel]]\nspan = 300\nribs = 4\ntip_chord = 120\n"
        "twist = 3\n");
  const CliResult r = RunCli({"--project", Path("w.toml"), "--out", Path("w")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "ribnest-cli: " + Path("w.toml") +
                ":7: panel[1].twist: unknown key; [[panel]] takes span, ribs, stations, tip_chord, sweep, "
                "washout, dihedral, airfoil and rib\n");
  EXPECT_EQ(r.out, "");
  // A project brings its own dimensions, so the options of a single rib cannot be mixed with it.
  // The file is still the faulty one, and yet the message has to be about the option.
  const CliResult mixed = RunCli({"--project", Path("w.toml"), "--root", "150"});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_NE(mixed.err.find("--root is a setting of a single rib"), std::string::npos) << mixed.err;
  for (const auto& [option, value] : {std::pair{"--sheeting", "1"}, {"--sheeting-to", "1/3"}}) {
    const CliResult sheeting = RunCli({"--project", Path("w.toml"), option, value});
    EXPECT_EQ(sheeting.status, 2);
    EXPECT_NE(sheeting.err.find(std::string(option) + " is a setting of a single rib"), std::string::npos)
        << sheeting.err;
  }
  EXPECT_EQ(RunCli({"--root", "150", "--plan", "a4"}).status, 2);
}

// --plan-halves chooses the plan's halves for the run over the project's plan_halves; the left
// half lies on layers of its own.
TEST_F(CliTest, ThePlanHalvesOptionChoosesTheHalvesOfThePlan) {
  const std::string project = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  // Each entry holds the value for the option and whether the right and the left outline must be
  // in the plan.
  for (const auto& [halves, right, left] :
       {std::tuple{"", true, true}, {"right", true, false}, {"left", false, true}, {"both", true, true}}) {
    SCOPED_TRACE(halves);
    std::vector<std::string> args{"--project", project, "--out", Path("t"), "--plan", "a4"};
    // The option is left out where no half is named, so that round shows what the project's own
    // setting gives.
    if (*halves != '\0') args.insert(args.end(), {"--plan-halves", halves});
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string dxf = ReadFile(Path("t-plan.dxf"));
    // In a DXF file group code 8 carries the layer name. The search takes in the line breaks
    // around the name, so that OUTLINE_LEFT is not taken for OUTLINE.
    EXPECT_EQ(dxf.find("\r\n  8\r\nOUTLINE\r\n") != std::string::npos, right);
    EXPECT_EQ(dxf.find("\r\n  8\r\nOUTLINE_LEFT\r\n") != std::string::npos, left);
  }
  const CliResult bad = RunCli({"--project", project, "--out", Path("t"), "--plan-halves", "top"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--plan-halves: 'top' names no half; give \"right\", \"left\" or \"both\""),
            std::string::npos)
      << bad.err;
  // The option needs a plan to act on: with a project but no plan asked for, and with a single
  // rib, it is a usage error.
  EXPECT_EQ(RunCli({"--project", project, "--plan-halves", "left"}).status, 2);
  EXPECT_EQ(RunCli({"--root", "150", "--out", Path("s.svg"), "--plan-halves", "left"}).status, 2);
}

TEST_F(CliTest, BadUsageExitsTwoNamingTheOptionAndWhatItTakes) {
  // Input files for the cases below: two good ones, a byte that is not UTF-8, a text one character
  // longer than the 32767 allowed, and .dat files with wrong counts, a word in place of a number,
  // a trailing note or no points.
  Write("ok.txt", "1 0\r\n0 0\r\n1 0");
  Write("s.dat", "NAME\n1 0\n0 0\n1 0\n");
  Write("latin1.txt", "1 0\n0 0 \xE9\n1 0\n");
  Write("long.txt", std::string(32768, '0'));
  Write("mismatch.dat", "NAME\n3. 3.\n\n0 0\n0.5 0.1\n1 0\n\n0 0\n0.5 -0.1\n");
  Write("word.dat", "NAME\n1 0\n0 zero\n1 0\n");
  Write("trailer.dat", "NAME\n1 0\n0 0.1\n1 0\nnote\n");
  Write("nameonly.dat", "NAME\n\n");
  // The folder as it stands before the runs. Comparing with it afterwards shows that a usage error
  // neither adds nor removes a file.
  const std::vector<std::string> inputs = Files();
  struct Case {
    std::vector<std::string> args;
    std::string named, says;  // the option the message names, and what it says about it
  };
  // Many cases sit just outside a limit: 9.99 and 2000.5 for the root, 5.01 for the sheeting, nine
  // free spars where 8 are allowed, 137.555 with a third decimal. The case "--roo" shows that
  // shortened option names are not accepted.
  const Case cases[] = {
      {{}, "--root", "from 10 to 2000"},
      {{"--root", "9.99"}, "--root", "'9.99': a length must lie from 10 to 2000 mm"},
      {{"--root", "2000.5"}, "--root", "from 10 to 2000"},
      {{"--root", "137.555"}, "--root", "at most two decimals"},
      {{"--root", "1e2"}, "--root", "from 10 to 2000"},
      {{"--root", "150", "--bogus"}, "--bogus", "no such option"},
      {{"--roo", "150"}, "--roo", "no such option"},
      {{"--root=150"}, "--root", "next argument"},
      {{"--root", "150", "--root", "150"}, "--root", "more than once"},
      {{"--root", "150", "150"}, "150", "unexpected argument"},
      {{"--root", "150", "--out"}, "--out", "needs a value"},
      {{"--root", "150", "--out", "{dir}/o2/"}, "--out: '{dir}/o2/' names no file", "a file name is needed"},
      {{"--root", "150", "--out", "{dir}"}, "--out: '{dir}' is a folder", "such as '{dir}/wing.svg'"},
      {{"--root", "150", "--out", "{dir}/"}, "--out: '{dir}/' is a folder", "a file name is needed"},
      {{"--root", "150", "--out", "{dir}/.svg"},
       "--out: '{dir}/.svg' names no file",
       "a file name is needed"},
      {{"--root", "150", "--spar1", "2x5"}, "--spar1", "3x3, 4x4 or 5x5"},
      {{"--root", "150", "--spar1", ""}, "--spar1", "leave the option out"},
      {{"--root", "150", "--aileron-planking", "5"}, "--aileron-planking", "1, 2, 3 or 4"},
      {{"--root", "150", "--tip", ""}, "--tip", "leave the option out"},
      {{"--root", "150", "--tip", "2001"}, "--tip", "from 10 to 2000"},
      {{"--root", "150", "--spar", "30:6x3"}, "--spar", "'30:6x3': a place is a share of the chord"},
      {{"--root", "150", "--spar", "30%:6x3:upper"}, "--spar", "only ending is :lower"},
      {{"--root", "150", "--spar"}, "--spar", "needs a value"},
      {{"--root", "150",    "--spar", "1%:1x1", "--spar", "2%:1x1", "--spar", "3%:1x1", "--spar", "4%:1x1",
        "--spar", "5%:1x1", "--spar", "6%:1x1", "--spar", "7%:1x1", "--spar", "8%:1x1", "--spar", "9%:1x1"},
       "--spar",
       "more than 8 times"},
      {{"--root", "150", "--min-web", "-1"}, "--min-web", "0 to 50"},
      {{"--root", "150", "--sheeting", "0.4"}, "--sheeting", "'0.4': a length must lie from 0.5 to 5 mm"},
      {{"--root", "150", "--sheeting", "5.01"}, "--sheeting", "from 0.5 to 5"},
      {{"--root", "150", "--sheeting", "1.255"}, "--sheeting", "at most two decimals"},
      {{"--root", "150", "--sheeting", "1mm"}, "--sheeting", "from 0.5 to 5"},
      {{"--root", "150", "--sheeting"}, "--sheeting", "needs a value"},
      {{"--root", "150", "--sheeting", "1", "--sheeting", "2"}, "--sheeting", "more than once"},
      {{"--root", "150", "--sheeting-to", "1/4"}, "--sheeting-to", "'1/4': the front sheets end at 1/3"},
      {{"--root", "150", "--sheeting-to", "100%"}, "--sheeting-to", "between 0 and 100 %"},
      {{"--root", "150", "--sheeting-to", "0mm"}, "--sheeting-to", "more than 0 and up to 2000 mm"},
      {{"--root", "150", "--sheeting-to", "2000.01mm"}, "--sheeting-to", "up to 2000 mm"},
      {{"--root", "150", "--sheeting-to", "28"}, "--sheeting-to", "a share of the chord (\"28%\")"},
      {{"--root", "150", "--picture", ""}, "--picture", "file"},
      {{"--root", "150", "--count", "3\n"}, "--count", "line break"},
      {{"--root", "150", "--airfoil", "{dir}/ok.txt", "--dat", "{dir}/s.dat"}, "--dat", "only one"},
      {{"--root", "150", "--airfoil", "{dir}/latin1.txt"}, "--airfoil", "UTF-8"},
      {{"--root", "150", "--airfoil", "{dir}/long.txt"}, "--airfoil", "32767"},
      {{"--root", "150", "--dat", "{dir}/mismatch.dat"},
       "--dat",
       "announces 3. upper and 3. lower points, but 5"},
      {{"--root", "150", "--dat", "{dir}/word.dat"}, "--dat", "line 3"},
      {{"--root", "150", "--dat", "{dir}/nameonly.dat"}, "--dat", "no point line"},
      {{"--root", "150", "--naca", "2412", "--dat", "{dir}/s.dat"}, "--dat and --naca", "only one"},
      {{"--root", "150", "--naca", "2412", "--airfoil", "{dir}/ok.txt"}, "--airfoil and --naca", "only one"},
      {{"--root", "150", "--naca", "2450"}, "--naca", "'2450' has the thickness 50"},
      {{"--root", "150", "--naca", "NACA 2012"}, "--naca", "second digit"},
      {{"--root", "150", "--naca", "26012"}, "--naca", "mean line 60"},
      {{"--root", "150", "--naca", "241"}, "--naca", "not a NACA code"},
      {{"--root", "150", "--naca", ""}, "--naca", "not a NACA code"},
      {{"--root", "150", "--naca", "2412", "--naca-points", "9"}, "--naca-points", "10 to 400"},
      {{"--root", "150", "--naca", "2412", "--naca-points", "6O"},
       "--naca-points",
       "a whole number from 10 to 400"},
      {{"--root", "150", "--naca-points", "60"}, "--naca-points", "with --naca only"},
      {{"--root", "150", "--naca-open-te", "--dat", "{dir}/trailer.dat"},
       "--naca-open-te",
       "with --naca only"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke", "0.005"}, "--stroke", "0.01 to 1"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke", "1.5"}, "--stroke", "0.01 to 1"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke", "0.015"}, "--stroke", "two decimals"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke", "0,1"}, "--stroke", "0.01 to 1"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke", "0. 1"}, "--stroke", "0.01 to 1"},
      {{"--root", "150", "--out", "{dir}/w", "--svg-mm", "--stroke"}, "--stroke", "needs a value"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--stroke", "0.2"}, "--stroke", "--svg-mm"},
      {{"--root", "150", "--out", "{dir}/w", "--labels"}, "--labels", "--dxf or --svg-mm"},
      {{"--root", "150", "--dxf"}, "--dxf", "--out"},
      {{"--root", "150", "--svg-mm"}, "--svg-mm", "--out"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80"}, "--sheet", "WxH"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80x6000"}, "--sheet", "10 to 5000"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80,5x600"}, "--sheet", "two decimals"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80x600", "--gap", "0"}, "--gap", "0.1 to 50"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80x600", "--gap", "2.125"}, "--gap", "two decimals"},
      {{"--root", "150", "--out", "{dir}/w", "--sheet", "80x600", "--gap"}, "--gap", "needs a value"},
      {{"--root", "150", "--out", "{dir}/w", "--pdf", "a5"}, "--pdf", "a4, letter or a3"},
      {{"--root", "150", "--sheet", "80x600"}, "--sheet", "--out"},
      {{"--root", "150", "--pdf", "a4"}, "--pdf", "--out"},
      {{"--root", "150", "--out", "{dir}/w", "--gap", "3"}, "--gap", "--sheet or --pdf"},
      {{"--root", "150", "--out", "{dir}/w", "--parts"}, "--parts", "--dxf, --svg-mm, --sheet and --pdf"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--holes"}, "--holes", "give --parts too"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--inset-planking"}, "--inset-planking", "--parts"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--kerf", "0.1"}, "--kerf", "--parts"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--hole-web", "2"}, "--hole-web", "--holes"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--kerf", "1.5"}, "--kerf", "0 to 1"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--holes", "--hole-web", "0.5"},
       "--hole-web",
       "1 to 20"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--round-hole", "30%:8"},
       "--round-hole",
       "give --parts too"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--cutout", "45%:20"}, "--cutout", "WxH"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--le-stock", "5x5", "--le-stock", "4"},
       "--le-stock",
       "more than once"},
      {{"--root", "150", "--out", "{dir}/w", "--dxf", "--parts", "--te-stock"},
       "--te-stock",
       "needs a value"},
  };
  for (const Case& c : cases) {
    // Each run also asks for a list, so a run that went on in spite of its bad option would give
    // itself away by writing x.txt.
    std::vector<std::string> args{"--x-list", Path("x.txt")};
    for (const std::string& arg : Expand(c.args)) args.push_back(arg);
    SCOPED_TRACE(testing::PrintToString(args));
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << r.err;
    // Expand works on a list of arguments, so the single text is wrapped in one and taken out
    // again; some expected messages contain the folder's name.
    EXPECT_NE(r.err.find(Expand({c.named})[0]), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(Expand({c.says})[0]), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.ends_with("Try 'ribnest-cli --help' for more information.\n")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Files(), inputs) << "a usage error writes nothing";
  }
}

TEST_F(CliTest, FileThatCannotBeReadOrWrittenExitsOneNamingFileAndReason) {
  struct Case {
    std::vector<std::string> args;
    std::string file, reason;
  };
  // Reading and writing are both covered. Opening a folder as an airfoil gives a reason of its
  // own, and a missing parent folder fails for the SVG, the list and the picture alike.
  const Case cases[] = {
      {{"--airfoil", "{dir}/missing.txt"}, "{dir}/missing.txt", std::strerror(ENOENT)},
      {{"--airfoil", "{dir}"}, "{dir}", std::strerror(EISDIR)},
      {{"--out", "{dir}/no/wing.svg"}, "{dir}/no/wing.svg", std::strerror(ENOENT)},
      {{"--x-list", "{dir}/no/x.txt"}, "{dir}/no/x.txt", std::strerror(ENOENT)},
      {{"--picture", "{dir}/no/p.pbm"}, "{dir}/no/p.pbm", std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--root", "150"};
    for (const std::string& arg : Expand(c.args)) args.push_back(arg);
    SCOPED_TRACE(testing::PrintToString(args));
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("'" + Expand({c.file})[0] + "'"), std::string::npos) << r.err;
    // The reason is the system's own text for the error number, taken from strerror so that the
    // test does not depend on its wording.
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Files().empty());
  }
}

TEST_F(CliTest, AFolderThatCannotBeFlushedIsToldForEachFileAndTheExportGoesOn) {
  // Each file is in place once renamed; only syncing its folder fails, as a failing disk may.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // env sets the variables for the child alone, so the test process does not load the library
  // itself. Options already in ASAN_OPTIONS are kept in front; the added one stops
  // AddressSanitizer from objecting that another library is loaded before its runtime.
  const CliResult r =
      RunProgram({"env", std::string("LD_PRELOAD=") + RIBNEST_FOLDER_SYNC_FAILS,
                  std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                      "verify_asan_link_order=0",
                  RIBNEST_CLI_PATH, "--root", "150", "--tip", "120", "--count", "2", "--out", Path("w.svg"),
                  "--x-list", Path("x.txt")});
  // The status reports the trouble, but the export runs to its end: all three ribs are listed and
  // the x list is written after them.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{Path("w.svg"), Path("w-1.svg"), Path("w-2.svg")}));
  std::string said;
  // One message for each file, in the order of writing, the list last.
  for (const char* name : {"w.svg", "w-1.svg", "w-2.svg", "x.txt"})
    said += "ribnest-cli: '" + Path(name) +
            "' was written, but its folder could not be flushed to the disk: " + std::strerror(EIO) + "\n";
  EXPECT_EQ(r.err, said);
  EXPECT_EQ(Files(), (std::vector<std::string>{"w-1.svg", "w-2.svg", "w.svg", "x.txt"}));
  EXPECT_NE(ReadFile(dir / "w-2.svg").find(" width=\"120\""), std::string::npos);
  EXPECT_TRUE(ReadFile(dir / "x.txt").starts_with("  1  120.00\r\n"));
}

TEST_F(CliTest, AFileThatCannotBePutInPlaceStopsTheListWhereItFailed) {
  // The export writes all its files before it puts any in place; the third rename fails. Only the
  // files put in place before it are listed, the old one of that name stays, and nothing is left.
  std::ofstream(dir / "w-2.dxf") << "old";
  const char* asan = std::getenv("ASAN_OPTIONS");
  const CliResult r = RunProgram(
      {"env", std::string("LD_PRELOAD=") + RIBNEST_RENAME_FAILS, "RIBNEST_RENAME_FAILS_ONTO=w-2.dxf",
       std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
           "verify_asan_link_order=0",
       RIBNEST_CLI_PATH, "--root", "150", "--tip", "120", "--count", "3", "--dxf", "--out", Path("w.svg")});
  EXPECT_EQ(r.status, 1) << r.err;
  // Five files come before w-2.dxf in the order of the set, so five paths are listed; nothing
  // after the failure is put in place.
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{Path("w.svg"), Path("w.dxf"), Path("w-1.svg"),
                                                    Path("w-1.dxf"), Path("w-2.svg")}));
  EXPECT_EQ(r.err, "ribnest-cli: cannot write '" + Path("w-2.dxf") + "': " + std::strerror(EIO) + "\n");
  // The complete folder: there is no file of rib 3 and no temporary file left over, even though
  // the contents of the whole set had been written.
  EXPECT_EQ(Files(), (std::vector<std::string>{"w-1.dxf", "w-1.svg", "w-2.dxf", "w-2.svg", "w.dxf", "w.files",
                                               "w.svg"}));
  EXPECT_EQ(ReadFile(dir / "w-2.dxf"), "old");
  // The list named every file of the set before the first was put in place, and still does.
  EXPECT_EQ(ReadFile(dir / "w.files"),
            "w.svg\nw.dxf\nw-1.svg\nw-1.dxf\nw-2.svg\nw-2.dxf\nw-3.svg\nw-3.dxf\n");
}

// A project run keeps BASE.files, the list of what it put in place. The next run of the base
// removes the listed files it does not write again (fewer ribs, mirror off, plan dropped), each
// named, and touches no file that is not on the list, however like the others it is named.
TEST_F(CliTest, TheNextProjectRunRemovesWhatTheListNamesAndItDoesNotWrite) {
  // Gives a project that differs only in the number of ribs, the mirror and the plan, which are
  // the three ways a later run can have fewer files.
  const auto project = [](int ribs, bool mirror, const char* plan) {
    return std::string("airfoil = \"naca 2412\"\nroot_chord = 150\nmirror = ") + (mirror ? "true" : "false") +
           "\n[output]\nformats = [\"dxf\"]\nplan = \"" + plan +
           "\"\n[[panel]]\nspan = 300\nribs = " + std::to_string(ribs) + "\ntip_chord = 120\n";
  };
  Write("a.toml", project(8, true, "a4"));
  const CliResult first = RunCli({"--project", Path("a.toml"), "--out", Path("t")});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<std::string> earlier = Lines(first.out);
  // 8 rib spaces make 9 ribs; with two halves and two formats that is 36 files, and the plan adds
  // 3.
  ASSERT_EQ(earlier.size(), 9u * 2 * 2 + 3);
  EXPECT_TRUE(ReadFile(dir / "t.files").starts_with("t-L1.svg\nt-L1.dxf\n"));
  // Named like a rib of this set but created after the run, so it is not in t.files.
  std::ofstream(dir / "t-L20.svg") << "not on the list";

  Write("b.toml", project(3, false, "none"));
  const CliResult second = RunCli({"--project", Path("b.toml"), "--out", Path("t")});
  ASSERT_EQ(second.status, 0) << second.err;
  const std::vector<std::string> now = Lines(second.out);
  // 3 rib spaces make 4 ribs, each with an SVG and a DXF, on one side only and without a plan.
  ASSERT_EQ(now.size(), 4u * 2);
  std::string removals;
  for (const std::string& path : earlier)
    if (std::find(now.begin(), now.end(), path) == now.end())
      removals += "ribnest-cli: removed '" + path + "', left by an earlier export\n";
  EXPECT_EQ(second.err, removals);
  // What should remain: both projects, the unlisted file, the list and the second run's output. A
  // leftover of any other name would fail the comparison.
  std::vector<std::string> expected{"a.toml", "b.toml", "t-L20.svg", "t.files"};
  for (const std::string& path : now) expected.push_back(fs::path(path).filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(ReadFile(dir / "t-L20.svg"), "not on the list");
}

// A rename failing at the first, a middle or the last file of the set: standard output lists the
// files now of the new design, standard error the one that failed and those as they were.
TEST_F(CliTest, APartlyPutSetTellsWhichFilesAreNewAndWhichAreAsTheyWere) {
  Write("w.toml",
        "airfoil = \"naca 2412\"\nroot_chord = 150\n[output]\nformats = [\"dxf\"]\n"
        "[[panel]]\nspan = 300\nribs = 2\ntip_chord = 120\n");
  // The order in which the files are put in place: two rib spaces make three ribs, each with its
  // SVG before its DXF.
  const std::vector<std::string> set{"t-1.svg", "t-1.dxf", "t-2.svg", "t-2.dxf", "t-3.svg", "t-3.dxf"};
  for (const std::size_t failing : {std::size_t{0}, std::size_t{3}, set.size() - 1}) {
    SCOPED_TRACE(set[failing]);
    // Each round starts again from a complete old set, because the round before has replaced part
    // of it.
    for (const std::string& name : set) std::ofstream(dir / name) << "earlier";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const CliResult r =
        RunProgram({"env", std::string("LD_PRELOAD=") + RIBNEST_RENAME_FAILS,
                    "RIBNEST_RENAME_FAILS_ONTO=/" + set[failing],
                    std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                        "verify_asan_link_order=0",
                    RIBNEST_CLI_PATH, "--project", Path("w.toml"), "--out", Path("t")});
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> fresh, unchanged;
    std::string list;
    // The failing index divides the set. With 3, the files t-1.svg, t-1.dxf and t-2.svg are new,
    // while t-2.dxf, where the rename fails, and both files of rib 3 keep the earlier contents.
    for (std::size_t i = 0; i < set.size(); ++i) {
      (i < failing ? fresh : unchanged).push_back(Path(set[i]));
      if (i >= failing) list += "  " + Path(set[i]) + "\n";
      EXPECT_EQ(ReadFile(dir / set[i]) == "earlier", i >= failing) << set[i];
    }
    EXPECT_EQ(Lines(r.out), fresh);
    // The message gives both counts, then names the old files one to a line with two blanks in
    // front. At a failure on the first file, 0 are new and all six are listed as they were.
    EXPECT_EQ(r.err, "ribnest-cli: cannot write " + Path(set[failing]) + ": " + std::strerror(EIO) +
                         "\nribnest-cli: " + std::to_string(failing) +
                         " files are of the new design (listed on standard output); these " +
                         std::to_string(set.size() - failing) +
                         " are as they were, of the earlier export where there was one:\n" + list);
  }
}

TEST_F(CliTest, AnOutputFileOfDashIsStandardOutput) {
  const std::vector<std::string> naca{"--root", "150", "--naca", "2412"};
  const struct {
    const char* option;
    const char* file;
  } outputs[] = {{"--coordinates", "c.txt"}, {"--x-list", "x.txt"}, {"--picture", "p.pbm"}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.option);
    // The same output is written once to a file and once to standard output, and the bytes are
    // compared. Nothing else may be printed there, since a reader would take it for part of the
    // data.
    std::vector<std::string> toFile = naca, toOutput = naca;
    toFile.insert(toFile.end(), {output.option, Path(output.file)});
    toOutput.insert(toOutput.end(), {output.option, "-"});
    ASSERT_EQ(RunCli(toFile).status, 0);
    const CliResult r = RunCli(toOutput);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(dir / output.file));
    // Guards against two empty results being equal.
    EXPECT_GT(r.out.size(), 1000u);
    // A plain "-" would be created in the working directory, which the child shares with the test,
    // and not in the test's folder.
    EXPECT_FALSE(fs::exists("-")) << "no file named '-'";
    fs::remove(dir / output.file);
  }
}

TEST_F(CliTest, TypedMillimetresTakeBlanksAroundTheNumberInEveryOption) {
  // Blanks and a tab stand before, after and inside the values; the run must take them as 0.5, 80
  // x 600 and 2.
  const CliResult r = RunCli({"--root", "150", "--out", Path("w"), "--svg-mm", "--stroke", " 0.5", "--sheet",
                              "\t80 x 600 ", "--gap", " 2 "});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(dir / "w.mm.svg").find("stroke-width:0.5;"), std::string::npos);
  EXPECT_TRUE(r.err.starts_with("ribnest-cli: 1 rib on 1 sheet of 80 x 600 mm")) << r.err;
}

TEST_F(CliTest, AFullStandardOutputIsToldWithItsReasonHoweverMuchWasPrinted) {
  // Some 70 KiB of file names, more than any one buffer holds: an early flush fails already.
  fs::path deep = dir;
  // Seven nested folders with names of 200 characters make each path more than 1400 characters
  // long. 16 ribs in three formats are 48 paths, together about 70 KiB.
  for (int level = 0; level < 7; ++level) deep /= std::string(200, static_cast<char>('a' + level));
  fs::create_directories(deep);
  const CliResult r = RunCli({"--root", "200", "--tip", "101", "--count", "15", "--dxf", "--svg-mm", "--out",
                              (deep / "wing").string()},
                             "", Output::Full);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string("ribnest-cli: cannot write standard output: ") + std::strerror(ENOSPC) + "\n");
  // A failing standard output does not stop the export: 48 files and the list of the set are in
  // the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 48 + 1)
      << "every file is written all the same, and their list";
}

// The short outputs here fit into a buffer, so the failure may not be seen before the final flush.
// It has to be reported then all the same, for an export as well as for the help text.
TEST_F(CliTest, StandardOutputThatCannotBeWrittenExitsOneAndSaysWhy) {
  const std::vector<std::string> panel{"--root",  "150", "--tip", "120",
                                       "--count", "2",   "--out", "{dir}/wing"};
  struct Case {
    const char* name;
    Output output;
    std::vector<std::string> args;
    std::string reason;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"closed", Output::Closed, panel, std::strerror(EBADF), {"wing-1.svg", "wing-2.svg", "wing.svg"}},
      {"on a full device",
       Output::Full,
       panel,
       std::strerror(ENOSPC),
       {"wing-1.svg", "wing-2.svg", "wing.svg"}},
      {"on a full device, the help", Output::Full, {"--help"}, std::strerror(ENOSPC), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = RunCli(Expand(c.args), "", c.output);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ribnest-cli: cannot write standard output: " + c.reason + "\n");
    // The files are whole: none of them took the number of a closed standard output.
    EXPECT_EQ(Files(), c.files);
    // Besides being checked, the files are removed here, so that the next case finds an empty
    // folder.
    for (const std::string& name : Files()) {
      const std::string svg = ReadFile(dir / name);
      EXPECT_TRUE(svg.starts_with("<svg\r\n") && svg.ends_with("</svg>\r\n")) << name;
      fs::remove(dir / name);
    }
  }
}

TEST_F(CliTest, StandardErrorThatCannotBeWrittenLeavesTheStatusOfAFailedRun) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // One case for each exit status from 0 to 3. The message cannot be delivered, so the status is
  // the only thing that still tells the caller what happened.
  const Case cases[] = {
      {{"--root", "150", "--x-list", "{dir}/x.txt"}, 0},  // nothing to say
      {{"--root", "150", "--airfoil", "{dir}/missing.txt"}, 1},
      {{"--root", "9"}, 2},
      {{"--root", "150", "--tip", "120", "--out", "{dir}/wing"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // The argument after the script becomes $0 and the others $@, so paths need no quoting. exec
    // puts the tool in the shell's place, and the status is the tool's own.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/full", RIBNEST_CLI_PATH};
    for (const std::string& arg : Expand(c.args)) command.push_back(arg);
    EXPECT_EQ(RunProgram(command).status, c.status);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by a macro, Clang through __has_feature. The question to Clang
// stands in an inner #if, since a preprocessor without __has_feature could not parse the call even
// after a failed defined().
#define RIBNEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIBNEST_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(CliTest, RunningOutOfMemoryEndsWithOneLineAndExitOne) {
#ifdef RIBNEST_ADDRESS_SANITIZER
  // Skipping ends the test here, so the small limit below is not applied to an instrumented
  // program.
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  // 260000 points: reading them takes some 30 MB, three times what a whole panel export needs.
  std::string dat = "NAME\n";
  // The text is about 1 MB, four bytes to a line; it is the memory needed to read it that goes
  // past the limit.
  for (int i = 0; i < 260000; ++i) dat += "0 0\n";
  Write("big.dat", dat);
  // 24 << 20 is 25165824 bytes, a limit of 24 MiB on the address space. It has to leave room for
  // the program to start, so that the failure comes in the reading and not in the loading.
  const CliResult r = RunProgram({"prlimit", "--as=" + std::to_string(24 << 20), RIBNEST_CLI_PATH, "--root",
                                  "150", "--dat", Path("big.dat")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ribnest-cli: out of memory\n");
}

TEST_F(CliTest, SeligAndLednicerFilesGiveTheSamePointsAsTheirCoordinateText) {
  // One section three ways: as plain coordinate text, as a Selig file (LF, a trailing blank line)
  // and as a Lednicer file (CR LF, counts written "3.", blank lines, the nose on both surfaces).
  Write("plain.txt",
        "1.00000 0.00100\r\n0.50000 0.06000\r\n0.00000 0.00000\r\n0.50000 -0.04000\r\n1.00000 -0.00100");
  Write("selig.dat",
        "TEST 5\n 1.00000  0.00100\n 0.50000  0.06000\n 0.00000  0.00000\n 0.50000 -0.04000\n 1.00000 "
        "-0.00100\n\n");
  // A Lednicer file gives both surfaces from the nose backwards. To match the plain text, the
  // upper one has to be turned round and the shared nose point kept once, so 3 + 3 points become
  // 5.
  Write("lednicer.dat",
        "TEST 5\r\n       3.       3.\r\n\r\n 0.00000  0.00000\r\n 0.50000  0.06000\r\n 1.00000  "
        "0.00100\r\n\r\n"
        " 0.00000  0.00000\r\n\t0.50000\t-0.04000\r\n 1.00000 -0.00100\r\n");
  // The first index is the source, in the order plain, Selig, Lednicer; the second is 0 for the x
  // list and 1 for the y list.
  std::string lists[3][2];
  const std::vector<std::string> sources[3] = {
      {"--airfoil", Path("plain.txt")}, {"--dat", Path("selig.dat")}, {"--dat", Path("lednicer.dat")}};
  for (int k = 0; k < 3; ++k) {
    std::vector<std::string> args{"--root", "150", "--x-list", Path("x.txt"), "--y-list", Path("y.txt")};
    args.insert(args.end(), sources[k].begin(), sources[k].end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    lists[k][0] = ReadFile(dir / "x.txt");
    lists[k][1] = ReadFile(dir / "y.txt");
  }
  // The shares of the chord times 150 mm: 1.0 gives 150, 0.5 gives 75, 0 gives 0. The plain text
  // is checked against fixed numbers, and the other two sources against it.
  EXPECT_EQ(lists[0][0], "  1  150.00\r\n  2   75.00\r\n  3    0.00\r\n  4   75.00\r\n  5  150.00\r\n");
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(lists[k][0], lists[0][0]) << sources[k][1];
    EXPECT_EQ(lists[k][1], lists[0][1]) << sources[k][1];
  }
}

TEST_F(CliTest, DatFilesWithNotesAfterThePointsRunWithANote) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string note;  // after "ribnest-cli: note: FILE: "; "" for none
  };
  const Case cases[] = {
      {"one note line", "NACA 0010\n1 0\n0 0.05\n1 0\nProfildicke(d): 10,0 %\n",
       "1 line after the points ignored, from line 5"},
      {"notes, blank lines and a final line without a break",
       "NAME\r\n1 0\r\n0 0.05\r\n\r\n1 0\r\n\r\nhttp://example.org\r\n\r\nA. Author",
       "3 lines after the points ignored, from line 7"},
      {"lednicer points beyond the counts", "NAME\n2. 2.\n0 0.05\n1 0\n0 0.05\n1 0\n1 0\n",
       "1 line after the points ignored, from line 7"},
      {"blank lines only", "NAME\n1 0\n0 0.05\n1 0\n\n\n", ""},
      {"no name, no notes", "1 0\n0 0.05\n1 0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("wing.dat", c.bytes);
    const CliResult r = RunCli(
        {"--root", "150", "--dat", Path("wing.dat"), "--coordinates", Path("c.txt"), "--out", Path("w.svg")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.note.empty() ? "" : "ribnest-cli: note: " + Path("wing.dat") + ": " + c.note + "\n");
    EXPECT_EQ(r.out, Path("w.svg") + "\n");
    const std::string text = ReadFile(dir / "c.txt");
    // The coordinate text begins at the first point, without the name line, and ends at the last
    // point without a break, so neither name nor notes reach the airfoil.
    EXPECT_TRUE(text.starts_with(" 1 0\r\n")) << text;
    EXPECT_TRUE(text.ends_with("\r\n 1 0")) << text;
  }
}

TEST_F(CliTest, PointsThatDoNotComeBackToWhereTheyBeganGetAWarning) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string err;  // with FILE for the file's name
  };
  // In the second case the ends lie at y 0.06 and -0.0601, 0.12 of the chord apart, and a warning
  // is due. The thick trailing edge is open by 0.04, which passes without one.
  const Case cases[] = {
      // The upper surface only: the reader stops at the line of dots before the lower one.
      {"half a section", "NACA 23021\n1.0000 0.0022\n0.5000 0.1040\n0.0125 0.0487\n0.0000 ......\n0 0\n",
       "ribnest-cli: note: FILE: 2 lines after the points ignored, from line 5\n"
       "ribnest-cli: warning: FILE: the points end at line 4, 1.00 of the chord away from where they began: "
       "the section may be incomplete\n"},
      {"a section open by 0.12", "NAME\n1 0.06\n0 0\n1 -0.0601\n",
       "ribnest-cli: warning: FILE: the points end at line 4, 0.12 of the chord away from where they began: "
       "the section may be incomplete\n"},
      {"a thick trailing edge", "NAME\n1 0.02\n0 0\n1 -0.02\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("wing.dat", c.bytes);
    const CliResult r = RunCli({"--root", "150", "--dat", Path("wing.dat"), "--out", Path("w.svg")});
    // An open section is a warning and not an error: the rib is exported and the status is 0.
    EXPECT_EQ(r.status, 0) << r.err;
    std::string err = c.err;
    // The table cannot know the test's folder, so FILE is replaced at each place it occurs; the
    // first case has it twice.
    for (std::size_t at; (at = err.find("FILE")) != std::string::npos;) err.replace(at, 4, Path("wing.dat"));
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, Path("w.svg") + "\n");
  }
}

TEST_F(CliTest, AnAirfoilFileWithANameLineRunsAsBeforeWithAHintAtDat) {
  Write("named.txt", "NACA 2412\n1 0\n0 0.1\n1 0\n");
  Write("plain.txt", "1 0\n0 0.1\n1 0\n");
  // The name line is not refused with --airfoil, only pointed out: the note goes to standard error
  // and the status stays 0.
  const CliResult named =
      RunCli({"--root", "150", "--airfoil", Path("named.txt"), "--x-list", Path("x.txt")});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "ribnest-cli: note: " + Path("named.txt") +
                           ": line 1 holds no point; it looks like a .dat file, which --dat reads\n");
  // The name line is read as the box reads it: a point at x 0, still the first of four.
  EXPECT_TRUE(ReadFile(dir / "x.txt").starts_with("  1    0.00\r\n  2  150.00\r\n"));
  // The same points without a name line give no hint.
  const CliResult plain = RunCli({"--root", "150", "--airfoil", Path("plain.txt")});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  // A name in Latin-1 is no UTF-8 text: refused as before, and the hint still comes first.
  Write("latin1.dat", "Profil f\xfcr Segler\n1 0\n0 0.1\n1 0\n");
  const CliResult latin1 = RunCli({"--root", "150", "--airfoil", Path("latin1.dat")});
  // The hint is still useful when the text is refused, so it has to stand in front of the error;
  // the status is that of the error.
  EXPECT_EQ(latin1.status, 2);
  EXPECT_TRUE(
      latin1.err.starts_with("ribnest-cli: note: " + Path("latin1.dat") +
                             ": line 1 holds no point; it looks like a .dat file, which --dat reads\n"))
      << latin1.err;
  EXPECT_NE(latin1.err.find("is not UTF-8 text"), std::string::npos) << latin1.err;
}

TEST_F(CliTest, NacaSectionsAreTheGeneratorsTextAndExportAsThatTextWould) {
  struct Case {
    std::vector<std::string> args;
    std::size_t lines;
    std::string first, nose;
  };
  // N stations on each surface give 2N + 1 lines, the nose being shared: 121 for the default of 60
  // and 21 for 10. The code may have the word NACA in either case and blanks around it.
  const Case cases[] = {
      {{"--naca", "0012", "--naca-open-te"}, 121, " 1.0000000 0.0012600", " 0.0000000 0.0000000"},
      {{"--naca", "NACA 2412"}, 121, " 1.0000000 0.0000000", " 0.0000000 0.0000000"},
      {{"--naca", " naca23012 ", "--naca-points", "10"}, 21, " 1.0000000 0.0000000", " 0.0000000 0.0000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args{"--root", "150", "--coordinates", Path("c.txt"), "--out", Path("naca.svg")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string text = ReadFile(dir / "c.txt");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), c.lines);
    // Lines cuts at LF only, so the CR of each CR LF ending is still on the line and is expected
    // here. The text as a whole ends without a break.
    EXPECT_EQ(lines.front(), c.first + "\r");
    // The text runs from the trailing edge over the upper surface to the nose and back below, so
    // the nose is the middle line: index 60 of 121, or 10 of 21.
    EXPECT_EQ(lines[c.lines / 2], c.nose + "\r");
    EXPECT_FALSE(text.ends_with("\n"));

    // The same text given as a coordinate file draws and writes the same rib.
    Write("same.txt", text);
    // The generated text is fed back as an ordinary airfoil, and both SVG files must agree byte
    // for byte; the size check after it rules out two missing files.
    const CliResult same =
        RunCli({"--root", "150", "--airfoil", Path("same.txt"), "--out", Path("same.svg")});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(ReadFile(dir / "naca.svg"), ReadFile(dir / "same.svg"));
    EXPECT_GT(ReadFile(dir / "naca.svg").size(), 1500u);
  }
  // NACA 0012's upper surface at 30 % chord is 6.0 % above the chord line; with N = 60 the
  // stations i = 22 and 23 lie on either side of it (x 0.2966 and 0.3208).
  const CliResult r =
      RunCli({"--root", "150", "--naca", "0012", "--naca-open-te", "--coordinates", Path("c.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(ReadFile(dir / "c.txt"));
  EXPECT_EQ(lines[60 - 22], " 0.2966317 0.0600150\r");
  EXPECT_EQ(lines[60 - 23], " 0.3208160 0.0599206\r");
}

TEST_F(CliTest, PictureIsAPackedBitmapOfTheDrawnRib) {
  const CliResult r = RunCli({"--root", "150", "--picture", Path("p.pbm")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "") << "only exported files are listed";
  const std::string pbm = ReadFile(dir / "p.pbm");
  // 119 x 140 + 11 = 16671 bytes. The assertion also covers the pixel reads below, which do not
  // check their range.
  ASSERT_EQ(pbm.size(), kPbmHeaderSize + kPbmRowBytes * 140);
  EXPECT_TRUE(pbm.starts_with("P4\n948 140\n"));

  // Counts the dark pixels of one column over all 140 rows; a vertical line gives a tall count,
  // while a crossing of the skin gives only a few.
  const auto columnCount = [&](int x) {
    int set = 0;
    for (int y = 0; y < 140; ++y) set += PbmPixel(pbm, x, y);
    return set;
  };
  // The leading-edge cut of 5 mm is the one tall line near the nose, in column 21; its
  // neighbours cross only the skin. This pins the bit order within each byte.
  EXPECT_GT(columnCount(21), 20);
  // 5 mm at 4.19 px/mm is 20.95, which falls in column 21. With the bits of a byte reversed, the
  // line would turn up in another column.
  for (int x : {19, 20, 22, 23}) EXPECT_LE(columnCount(x), 4) << "column " << x;
  // The trailing edge of 150 mm at 4.19 px/mm is column 628; nothing lies beyond it, the four
  // padding bits of each row included.
  EXPECT_GT(columnCount(628), 0);
  // The loop goes to 951, the last bit of the 119th byte, and so takes in the padding beyond pixel
  // 947.
  for (int x = 629; x < 952; ++x) EXPECT_EQ(columnCount(x), 0) << "column " << x;
}

TEST_F(CliTest, ListsAreTheBoxTextsByteForByte) {
  const CliResult r = RunCli({"--root", "150", "--x-list", Path("x.txt"), "--y-list", Path("y.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string x = ReadFile(dir / "x.txt");
  EXPECT_TRUE(x.starts_with("  1  150.00\r\n")) << x.substr(0, 20);
  // A window without any settings, with the same root chord, is the reference: the files must hold
  // exactly the text of its two list boxes.
  const Window window([](MemoryForm&) {});
  EXPECT_EQ(x, window.form.Text(Ctl::EDIT2));
  EXPECT_EQ(ReadFile(dir / "y.txt"), window.form.Text(Ctl::EDIT3));
}

TEST_F(CliTest, OneFinalLineBreakOfTheAirfoilTextIsDropped) {
  struct Case {
    std::string text;
    int points;
  };
  // LF, CR LF and a lone CR are each taken as a line break, and a byte order mark is skipped. Its
  // bytes stand in a literal of their own, because the hexadecimal escape would otherwise swallow
  // the digit that follows.
  const Case cases[] = {
      {"1 0\n0 0.1\n1 0\n", 3},
      {"1 0\r\n0 0.1\r\n1 0\r\n", 3},
      {"1 0\r0 0.1\r1 0\r", 3},
      {"1 0\n0 0.1\n1 0", 3},
      {"\xEF\xBB\xBF"
       "1 0\n0 0.1\n1 0\n",
       3},
      {"1 0\n0 0.1\n1 0\n\n", 4},  // only the one break that ends the last line goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // The airfoil is named "-" and comes through standard input, so the bytes reach the tool as
    // they are here.
    const CliResult r = RunCli({"--root", "150", "--airfoil", "-", "--x-list", Path("x.txt")}, c.text);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string x = ReadFile(dir / "x.txt");
    // The x list has one line for each point, so its line breaks count the points; a break too
    // many shows as an extra point.
    EXPECT_EQ(static_cast<int>(std::count(x.begin(), x.end(), '\n')), c.points) << x;
    EXPECT_TRUE(x.starts_with("  1  150.00\r\n")) << "the first point keeps its x";
  }
}

TEST_F(CliTest, EachSettingDrawsWhatTheWindowDrawsWithIt) {
  Write("airfoil.txt", "1 0\n0.5 0.08\n0 0\n0.5 -0.03\n1 0\n");
  // Each case pairs options with the same setting made by hand in the form, where the sizes are
  // written with a multiplication sign; on the command line a plain x does as well.
  struct Case {
    std::vector<std::string> args;
    std::function<void(MemoryForm&)> settings;
  };
  const Case cases[] = {
      {{"--le-cut", "10"}, [](MemoryForm& f) { f.Type(Ctl::EDIT4, "10"); }},
      {{"--aileron-cut", "-5"}, [](MemoryForm& f) { f.Type(Ctl::EDIT5, "-5"); }},
      {{"--spar1", "3x3"}, [](MemoryForm& f) { f.Select(Ctl::COMBO2, "3×3"); }},
      {{"--spar2", "4×4"}, [](MemoryForm& f) { f.Select(Ctl::COMBO3, "4×4"); }},
      {{"--spar3", "5x5"}, [](MemoryForm& f) { f.Select(Ctl::COMBO4, "5×5"); }},
      {{"--spar4", "2x5"}, [](MemoryForm& f) { f.Select(Ctl::COMBO5, "2×5"); }},
      {{"--aileron-planking", "2"}, [](MemoryForm& f) { f.Select(Ctl::COMBO6, "2"); }},
      {{"--front-upper"}, [](MemoryForm& f) { f.SetChecked(Ctl::CHECK1, true); }},
      {{"--rear"}, [](MemoryForm& f) { f.SetChecked(Ctl::CHECK2, true); }},
      {{"--front-lower"}, [](MemoryForm& f) { f.SetChecked(Ctl::CHECK3, true); }},
      {{"--front-upper", "--rear", "--sheeting", "2.5", "--sheeting-to", "28%"},
       [](MemoryForm& f) {
         f.SetChecked(Ctl::CHECK1, true), f.SetChecked(Ctl::CHECK2, true);
         // The thickness is in hundredths of a millimetre, so 250 stands for the 2.5 typed as the
         // option. The end is read by ReadSheetEnd and taken without a check, so the text here has
         // to be a valid one.
         f.sheeting = {250, *ReadSheetEnd("28%")};
       }},
      {{"--front-lower", "--spar4", "3x3", "--sheeting-to", "62mm"},
       [](MemoryForm& f) {
         f.SetChecked(Ctl::CHECK3, true), f.Select(Ctl::COMBO5, "3×3");
         f.sheeting.end = *ReadSheetEnd("62mm");
       }},
      {{"--airfoil", "{dir}/airfoil.txt"},
       [](MemoryForm& f) { f.Type(Ctl::EDIT1, "1 0\n0.5 0.08\n0 0\n0.5 -0.03\n1 0"); }},
  };
  // The drawing without any setting, made once and used by all cases to show that a setting has an
  // effect.
  const Window plain([](MemoryForm&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args{"--root", "150", "--picture", Path("p.pbm")};
    for (const std::string& arg : Expand(c.args)) args.push_back(arg);
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pbm = ReadFile(dir / "p.pbm");
    ASSERT_EQ(pbm.size(), kPbmHeaderSize + kPbmRowBytes * 140);

    const Window window(c.settings);
    // differing compares the tool's picture with the window's and must be 0. changedBySetting
    // compares two windows and must be more than 0, or a setting ignored on both sides would pass
    // unnoticed.
    int differing = 0, changedBySetting = 0;
    for (int y = 0; y < PictureImage::kHeight; ++y) {
      for (int x = 0; x < PictureImage::kWidth; ++x) {
        differing += PbmPixel(pbm, x, y) != window.program.Picture.IsPixelSet(x, y);
        changedBySetting += plain.program.Picture.IsPixelSet(x, y) != window.program.Picture.IsPixelSet(x, y);
      }
    }
    EXPECT_GT(changedBySetting, 0) << "the setting should show in the drawing";
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(CliTest, AWingGoesToAvlAndXflr5AndComesBackAsAProject) {
  const std::string trainer = std::string(RIBNEST_EXAMPLES) + "/trainer.toml";
  const CliResult r = RunCli({"--project", trainer, "--avl", Path("w.avl"), "--xflr5", Path("w.xml")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each format is followed by the section files it names, and both use the same ones, so these
  // paths are listed twice.
  EXPECT_EQ(r.out, Path("w.avl") + "\n" + Path("w-naca2412.dat") + "\n" + Path("w-naca2409.dat") + "\n" +
                       Path("w.xml") + "\n" + Path("w-naca2412.dat") + "\n" + Path("w-naca2409.dat") + "\n");
  EXPECT_EQ(r.err, "");
  // The panels expected from both formats. At the default distance of 50 mm, 300 mm give 6 ribs
  // and 400 mm give 8, so the numbers come from the import and not from the exchanged file.
  const std::string panels =
      "[[panel]]\nspan = 300\nribs = 6\ntip_chord = 220\nsweep = 0\nwashout = 0\ndihedral = 0\n\n[[panel]]\n"
      "span = 400\nribs = 8\ntip_chord = 140\nsweep = 40\nwashout = 2\ndihedral = 0\nairfoil = "
      "\"w-naca2409.dat\"\n";
  const CliResult avl = RunCli({"--import-avl", Path("w.avl"), "--save-project", Path("a.toml")});
  ASSERT_EQ(avl.status, 0) << avl.err;
  const std::string fromAvl = ReadFile(Path("a.toml"));
  EXPECT_NE(fromAvl.find(panels), std::string::npos) << fromAvl;
  EXPECT_NE(fromAvl.find("aileron_cut = 40\n"), std::string::npos) << fromAvl;  // AVL keeps the hinge
  const CliResult xml = RunCli({"--project", Path("w.xml"), "--save-project", Path("x.toml")});
  // The XFLR5 route is held to the same panels; the aileron cut is checked only for AVL, whose
  // file carries the hinge.
  ASSERT_EQ(xml.status, 0) << xml.err;
  EXPECT_NE(ReadFile(Path("x.toml")).find(panels), std::string::npos) << ReadFile(Path("x.toml"));

  // The reader's rules hold on the command line too.
  EXPECT_EQ(RunCli({"--import-avl", Path("w.avl"), "--rib-spacing", "100", "--save-project", Path("b.toml")})
                .status,
            0);
  // At 100 mm the panel of 400 mm has 4 ribs in place of 8.
  EXPECT_NE(ReadFile(Path("b.toml")).find("span = 400\nribs = 4\n"), std::string::npos);
  // Exports need a whole wing, so a single rib cannot be written to either format; and an import
  // cannot be combined with a project or with the options of a single rib, as each of them already
  // says what the wing is.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--root", "150", "--avl", Path("r.avl")},
        std::vector<std::string>{"--root", "150", "--xflr5", Path("r.xml")},
        std::vector<std::string>{"--project", trainer, "--import-avl", Path("w.avl")},
        std::vector<std::string>{"--import-avl", Path("w.avl"), "--root", "150"}}) {
    const CliResult bad = RunCli(args);
    EXPECT_EQ(bad.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(bad.out, "");
  }
}

TEST_F(CliTest, HostileAvlFilesExitTwoNamingFileLineAndKeyword) {
  const std::string header = "t\n0\n0 0 0\n1 1 1\n0 0 0\n";  // lines 1 to 5
  const std::string surface = "SURFACE\nw\n12 1 20 1\n";     // lines 6 to 8
  const auto section = [](const std::string& numbers) { return "SECTION\n" + numbers + "\nNACA\n2412\n"; };
  const std::string wing = header + surface + section("0 0 0 0.2 0");  // the next keyword on line 13
  struct Case {
    std::string text;
    std::string message;  // after "ribnest-cli: FILE"
  };
  const Case cases[] = {
      {"", ":1: title: the file holds no title; an AVL file begins with one"},
      {"! only a comment\n\n", ":1: title: the file holds no title"},
      {"t\n", ":1: title: the file ends before Mach"},
      {"t\nfast\n", ":2: Mach: 'fast' is not a number; give Mach"},
      {"t\n0\n0 0\n", ":3: iYsym: give iYsym iZsym Zsym"},
      {header + "SECTION\n0 0 0 1 0\n", ":6: SECTION: stands before any SURFACE or BODY"},
      {header + "SURFACE\nw\n", ":6: SURFACE: the file ends before Nchord Cspace"},
      {header + "0.02\n1 2 3\n", ":7: 1: a keyword (SURFACE, SECTION, ...) was expected here, not numbers"},
      {header + surface + "WIBBLE\n", ":9: WIBBLE: is no keyword of an AVL geometry file"},
      {wing, ":6: SURFACE: needs two sections at least"},
      {header + surface + "SECTION\n0 0 0 x 0\n",
       ":10: SECTION: 'x' is not a number; give Xle Yle Zle Chord Ainc"},
      {header + surface + "SECTION\n0 0 0 0.2\n", ":10: SECTION: give Xle Yle Zle Chord Ainc"},
      {header + surface + "SECTION\n1e300 0 0 0.2 0\n" + section("0 0.5 0 0.2 0"),
       ":10: SECTION: Xle lies beyond any wing"},
      {wing + section("0 -0.5 0 0.2 0"),
       ":14: SECTION: Yle must lie further out than the section before's; sections run from root to tip"},
      {wing + "AIRFOIL\n1 0\n0 0\n1 0\n",
       ":13: AIRFOIL: points within the file are not taken; put them in a file and name it by AFILE"},
      {header + surface + "YDUPLICATE\n1.0\n",
       ":10: YDUPLICATE: a mirror about y = 1 is not one the project holds; only YDUPLICATE 0.0 is"},
      {header + surface + "SCALE\n1 0 1\n", ":10: SCALE: scale factors must be more than 0"},
      {wing + "CONTROL\naileron 1 1.5 0 0 0 -1\n", ":14: CONTROL: Xhinge must lie from 0 to 1 of the chord"},
      {header + surface + "NACA\n2412\n", ":9: NACA: stands before the surface's first SECTION"},
      {header + surface + "SECTION\n0 0 0 0.2 0\nNACA\n99999\n" + section("0 0.5 0 0.2 0"),
       ":12: NACA: 'naca 99999'"},
      {header + surface + "SECTION\n0 0 0 0.2 0\nAFILE\nmissing.dat\n" + section("0 0.5 0 0.2 0"),
       ":12: AFILE: "},
      // The project's own limits, told at the section that breaks them.
      {wing + section("0 0.5 0 5 0"), ":14: SECTION: panel[1].tip_chord: "},
      {wing + section("0 0.5 0 0.2 -60"), ":14: SECTION: panel[1].washout: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Write("bad.avl", c.text);
    const CliResult r = RunCli({"--import-avl", Path("bad.avl"), "--save-project", Path("bad.toml")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with("ribnest-cli: " + Path("bad.avl") + c.message)) << r.err;
    // One line and no more: neither a second error nor a usage hint follows.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("bad.toml")));
  }
}

TEST_F(CliTest, HelpDescribesEveryOption) {
  const CliResult r = RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Looks for each name anywhere in the text, so a name that begins another, such as --naca in
  // --naca-points, is found there as well. The test of the settings' table below searches with
  // blanks around the name.
  for (const char* option :
       {"--airfoil",     "--dat",     "--naca",        "--naca-points", "--naca-open-te",
        "--root",        "--tip",     "--count",       "--le-cut",      "--aileron-cut",
        "--spar1",       "--spar2",   "--spar3",       "--spar4",       "--aileron-planking",
        "--front-upper", "--rear",    "--front-lower", "--out",         "--x-list",
        "--y-list",      "--picture", "--coordinates", "--dxf",         "--svg-mm",
        "--labels",      "--stroke",  "--sheeting",    "--sheeting-to", "--quiet",
        "--help"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// The settings' table describes each setting once: --help names its option and the option reader
// knows it; the project reader takes its key with its default, the saved project writes that back
// under its table; the README lists the key. A key or an option missing from any of them fails, as
// does a key the saved project writes that the table lacks.
TEST_F(CliTest, HelpTheReadersTheSavedProjectAndTheReadmeAgreeWithTheSettingsTable) {
  const std::string help = RunCli({"--help"}).out;
  std::ifstream readmeFile(std::string(RIBNEST_EXAMPLES) + "/../README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(readme.empty());
  // Each text starts with what a project must have besides the defaults and then collects the keys
  // of its own table. name, airfoil and root_chord have to stand before the first table header,
  // because TOML would otherwise count them to that table.
  std::string root = "name = \"t\"\nairfoil = \"built-in\"\nroot_chord = 150\n";
  std::string rib = "[rib]\n", output = "[output]\n",
              panel = "[[panel]]\nspan = 300\nribs = 4\ntip_chord = 120\n",
              foam = "[foam]\ntowers = 1000\nroot_at = 100\n";
  for (const Setting& setting : Settings()) {
    if (!setting.option.empty()) {
      // The blanks on both sides keep --spar from being found in --spar1, or --sheeting in
      // --sheeting-to.
      EXPECT_NE(help.find(" " + std::string(setting.option) + " "), std::string::npos) << setting.option;
      // The value x is not meant to be accepted. The run may fail for any reason except that the
      // option is unknown.
      const CliResult r = RunCli({std::string(setting.option), "x"});
      EXPECT_EQ(r.err.find("no such option"), std::string::npos) << setting.option << ": " << r.err;
    }
    // A setting without a key exists on the command line only, so the project and README checks do
    // not apply to it.
    if (setting.key.empty()) continue;
    const std::string key(setting.key);
    // The part before the dot is the table and the rest the name as written: "rib.le_cut" becomes
    // le_cut under [rib]. A key without a dot belongs to the top of the file.
    const std::size_t dot = key.find('.');
    const std::string name = dot == std::string::npos ? key : key.substr(dot + 1);
    // Named alone, "`le_cut`", or with its value, "`tabs = true`".
    EXPECT_TRUE(readme.find("`" + name + "`") != std::string::npos ||
                readme.find("`" + name + " = ") != std::string::npos)
        << key << " is not in the README";
    // Without a default there is no value to put into the project, so such a key is left to the
    // later checks.
    if (setting.defaultText.empty()) continue;
    const std::string line = name + " = " + std::string(setting.defaultText) + "\n";
    (dot == std::string::npos     ? root
     : key.starts_with("rib.")    ? rib
     : key.starts_with("output.") ? output
     : key.starts_with("foam.")   ? foam
                                  : panel) += line;
  }
  // The top-level keys come first and the panel last; every key with a default is now in one
  // project, and reading it must succeed.
  Write("all.toml", root + rib + output + foam + panel);
  const CliResult r = RunCli({"--project", Path("all.toml"), "--save-project", Path("saved.toml")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream savedFile(Path("saved.toml"));
  std::string table, saved;
  for (std::string line; std::getline(savedFile, line);) {
    if (line.starts_with("[")) {
      // Turns a header of the saved file back into the key prefix. A header not known here becomes
      // "?", so the keys under it match no setting and the assertion below names them.
      table = line == "[rib]"       ? "rib."
              : line == "[output]"  ? "output."
              : line == "[[panel]]" ? "panel."
              : line == "[foam]"    ? "foam."
                                    : "?";
      continue;
    }
    const std::size_t equals = line.find(" = ");
    // Comment lines and lines without an assignment, such as blank ones, carry no key.
    if (line.starts_with("#") || equals == std::string::npos) continue;
    const std::string key = table + line.substr(0, equals);
    const Setting* setting = SettingOfKey(key);
    ASSERT_NE(setting, nullptr) << key << " is written but not in the settings' table";
    // Saving what was read with default values must give the same text again, so the writer's form
    // of a value and the one in the table cannot drift apart.
    if (!setting->defaultText.empty()) {
      EXPECT_EQ(line.substr(equals + 3), setting->defaultText) << key;
    }
    saved += key + "\n";
  }
  for (const Setting& setting : Settings()) {
    // A tip's section and the stations are written only where a panel has them, an override's ribs
    // only where the wing has overrides.
    if (!setting.key.empty() && setting.kind != SettingKind::Airfoil &&
        setting.kind != SettingKind::Stations && setting.kind != SettingKind::RibNames) {
      // saved holds one key to a line; the break in the search keeps a key from being found as the
      // beginning of a longer one.
      EXPECT_NE(saved.find(std::string(setting.key) + "\n"), std::string::npos)
          << setting.key << " is not saved";
    }
  }
}

TEST_F(CliTest, StrangeInputsEndInAnOrdinaryExit) {
  std::string noise;
  // A fixed seed and a small generator make the noise the same in each run, so a failure can be
  // repeated. The unsigned arithmetic wraps by definition, and the upper bits are used because the
  // low bits of such a generator repeat quickly.
  unsigned seed = 12345;
  const std::string alphabet = " 0123456789.-+eEdD&Hh\r\n\t";
  for (int i = 0; i < 30000; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += alphabet[(seed >> 16) % alphabet.size()];
  }
  Write("noise.txt", noise);
  std::string many;
  // 2500 points in exponent form; the x values go from 0 to 0.99 again and again and so do not
  // describe a section.
  for (int i = 0; i < 2500; ++i) many += std::to_string(i % 100) + "e-2 " + std::to_string(i % 7) + "e-2\n";
  Write("many.txt", many);
  // The coordinates reach close to the largest single-precision value, about 3.4e38.
  Write("huge.txt", "1e30 1e30\n-1e30 -1e30\n0 0\n3.4e38 -3.4e38\n");
  const std::vector<std::string> cases[] = {
      {"--airfoil", "{dir}/noise.txt", "--spar1", "5x5", "--spar4", "2x5", "--rear", "--front-upper",
       "--front-lower", "--aileron-planking", "4", "--tip", "101", "--count", "3"},
      {"--airfoil", "{dir}/many.txt"},
      {"--airfoil", "{dir}/huge.txt", "--tip", "101", "--count", "2"},
      {"--count", "1e40"},
      {"--count", "99999999"},
      {"--le-cut", "1e30", "--aileron-cut", "-1e30", "--tip", "200", "--count", "15"},
  };
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    std::vector<std::string> args{"--root", "200", "--out", Path("out/w"), "--picture", Path("p.pbm")};
    for (const std::string& arg : Expand(c)) args.push_back(arg);
    // A new folder for each case, removed at its end, so the exports of one case are not there as
    // earlier files for the next.
    fs::create_directory(dir / "out");
    const CliResult r = RunCli(args);
    // Such input may be drawn or refused, so both 0 and 3 will do. A crash shows as -1, and a
    // usage or file error is not expected either.
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << " " << r.err;
    fs::remove_all(dir / "out");
  }
}

}  // namespace
}  // namespace ribnest
