/*
 * Runs the test server as a child process and learns its ports and CA file from one line on the
 * child's standard output. The constructor makes a temporary folder, forks, and waits until that
 * line has come or the start has failed; a port of 0 marks failure. The destructor ends the child
 * before it removes the folder.
 */
#include "LocalHttpsServer.h"
#include <iterator>
#include <vector>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {
constexpr int StartTimeoutMs = 30000;
}  // namespace

LocalHttpsServer::LocalHttpsServer(std::string script, int lifetimeSeconds)
    : script_(std::move(script)), lifetime_(lifetimeSeconds) {
  // mkdtemp writes the final name into this array, so it cannot be a constant.
  char pattern[] = "/tmp/tavrik-net-XXXXXX";
  if (!mkdtemp(pattern)) {
    failure_ = "no temporary folder";
    return;
  }
  folder_ = pattern;
  if (!Launch()) port_ = 0;
}

LocalHttpsServer::~LocalHttpsServer() {
  if (stdinFd_ >= 0) close(stdinFd_);
  // The guard matters: kill with -1, the initial value, would signal every process this user may
  // signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool LocalHttpsServer::Launch() {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return Fail("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // If the child kept this write end, it would never see its own standard input close.
    close(toChild[1]);
    close(fromChild[0]);
    // The outer time limit ends the server even if this test process dies without cleaning up.
    const std::string outer = std::to_string(lifetime_ + 10), inner = std::to_string(lifetime_);
    execlp("timeout", "timeout", outer.c_str(), "python3", script_.c_str(), "--dir", folder_.c_str(), "--lifetime",
           inner.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
  }
  close(toChild[0]);
  // With this copy open, the read would not report the end of a child that died early.
  close(fromChild[1]);
  stdinFd_ = toChild[1];
  const bool ready = pid_ > 0 && ReadReadyLine(fromChild[0]);
  close(fromChild[0]);
  return ready;
}

bool LocalHttpsServer::Fail(const std::string& why) {
  failure_ = why;
  return false;
}

bool LocalHttpsServer::ReadReadyLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
  while (line.find('\n') == std::string::npos) {
    // Computed anew each round, so output in small pieces cannot stretch the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return Fail("server start timed out");
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return Fail("server ended before it was ready");
    line.append(buffer, static_cast<size_t>(n));
  }
  // The ports, then the CA file.
  std::istringstream fields(line);
  std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
  if (words.size() < 3 || words.front() != "READY") return Fail("unexpected server output: " + line);
  const std::string word = words.front();
  port_ = std::atoi(words[1].c_str());
  // "READY 4001 4002 /x/ca.pem" gives both ports; with three words there is no second port.
  if (words.size() > 3) wrongNamePort_ = std::atoi(words[2].c_str());
  caFile_ = words.back();
  if (word != "READY" || port_ == 0) return Fail("unexpected server output: " + line);
  return true;
}

std::string LocalHttpsServer::Url(const std::string& path) const {
  return "https://localhost:" + std::to_string(port_) + path;
}

std::string LocalHttpsServer::WrongNameUrl(const std::string& path) const {
  return "https://localhost:" + std::to_string(wrongNamePort_) + path;
}
