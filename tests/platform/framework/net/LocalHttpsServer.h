#pragma once
#include <string>
#include <sys/types.h>

// A test's own HTTPS server script on 127.0.0.1, with certificates made for this run: by default
// https_server.py, or another script that takes the same "--dir" and "--lifetime" arguments and
// prints "READY <port> [<second port>] <CA file>" once it serves. Started by the constructor,
// stopped by the destructor; Started() tells whether it came up.
class LocalHttpsServer {
public:
  explicit LocalHttpsServer(std::string script = TAVRIK_SOURCE_DIR "/tests/platform/framework/net/https_server.py",
                            int lifetimeSeconds = 110);
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  bool Started() const { return port_ != 0; }
  const std::string& Failure() const { return failure_; }
  // "https://localhost:<port><path>" on the port whose certificate names localhost.
  std::string Url(const std::string& path) const;
  // The same path on the port whose certificate names another host.
  std::string WrongNameUrl(const std::string& path) const;
  int Port() const { return port_; }
  const std::string& CaFile() const { return caFile_; }
  const std::string& Folder() const { return folder_; }

private:
  bool Launch();
  bool ReadReadyLine(int fd);
  bool Fail(const std::string& why);

  std::string script_;
  int lifetime_;
  std::string folder_;
  std::string caFile_;
  std::string failure_;
  int port_ = 0;
  int wrongNamePort_ = 0;
  pid_t pid_ = -1;
  int stdinFd_ = -1;
};
