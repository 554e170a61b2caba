#pragma once
#include <string>
#include <sys/types.h>

// The matting tests' own HTTPS service (matting_server.py) on 127.0.0.1, with a certificate made
// for this run. Started by the constructor, stopped by the destructor.
class MattingServer {
public:
  MattingServer();
  ~MattingServer();
  MattingServer(const MattingServer&) = delete;
  MattingServer& operator=(const MattingServer&) = delete;

  bool Started() const { return port_ != 0; }
  const std::string& Failure() const { return failure_; }
  int Port() const { return port_; }
  // "https://localhost:<port><path>".
  std::string Url(const std::string& path) const;
  const std::string& CaFile() const { return caFile_; }

private:
  bool Launch();
  bool ReadReadyLine(int fd);
  bool Fail(const std::string& why);

  std::string folder_;
  std::string caFile_;
  std::string failure_;
  int port_ = 0;
  pid_t pid_ = -1;
  int stdinFd_ = -1;
};
