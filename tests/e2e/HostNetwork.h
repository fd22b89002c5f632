// Hosts of their own for a test: network namespaces, each joined by a veth pair to a bridge in
// a hub namespace on one private /24, so every host has its own address and reaches the others
// (and the hub) only through the bridge. Processes are put on a host by forking them while the
// calling thread is in its namespace. Needs root; everything is deleted again when the network
// goes, whatever the test did.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class HostNetwork {
 public:
  // `tag` keeps the namespaces of concurrent runs apart; the hub takes `prefix`.1.
  HostNetwork(const std::string& tag, std::string prefix) : tag_(tag), prefix_(std::move(prefix)) {
    ok_ = AddNamespace("hub") && Ip("hub", "link add br0 type bridge") && Ip("hub", "link set br0 up") &&
          Ip("hub", "link set lo up") && Ip("hub", "addr add " + prefix_ + ".1/24 dev br0");
  }
  ~HostNetwork() {
    for (const std::string& name : namespaces_) Run("ip netns del " + name);
  }
  HostNetwork(const HostNetwork&) = delete;
  HostNetwork& operator=(const HostNetwork&) = delete;

  bool Ok() const { return ok_; }
  // Every step so far, for a failure message.
  const std::string& Steps() const { return steps_; }

  // A host on the bridge at `prefix`.`last`; its address.
  std::string AddHost(const std::string& host, int last) {
    const std::string address = prefix_ + "." + std::to_string(last);
    const std::string port = "p-" + host;  // the bridge's end of the host's link
    ok_ = ok_ && AddNamespace(host) &&
          Ip("hub", "link add " + port + " type veth peer name eth0 netns " + Name(host)) &&
          Ip("hub", "link set " + port + " master br0 up") &&
          Ip(host, "addr add " + address + "/24 dev eth0") && Ip(host, "link set eth0 up") &&
          Ip(host, "link set lo up");
    return address;
  }

  // Runs `start` with this thread on `host` ("hub" included): what it forks lives there.
  bool On(const std::string& host, const std::function<void()>& start) {
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int there = ::open(("/run/netns/" + Name(host)).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = home >= 0 && there >= 0 && ::setns(there, CLONE_NEWNET) == 0;
    if (entered) start();
    const bool back = home >= 0 && ::setns(home, CLONE_NEWNET) == 0;
    if (there >= 0) ::close(there);
    if (home >= 0) ::close(home);
    if (!entered) steps_ += "cannot enter " + Name(host) + "\n";
    // A thread that cannot get home would run the rest of the suite on the test's network.
    if (!back) std::abort();
    return entered;
  }

 private:
  std::string Name(const std::string& host) const { return "tcx" + tag_ + "-" + host; }
  bool AddNamespace(const std::string& host) {
    if (!Run("ip netns add " + Name(host))) return false;
    namespaces_.push_back(Name(host));
    return true;
  }
  bool Ip(const std::string& host, const std::string& command) {
    return Run("ip -n " + Name(host) + " " + command);
  }
  // Runs an `ip` command made only of this class's own words and numbers.
  bool Run(const std::string& command) {
    const int status = std::system((command + " 2>&1").c_str());
    steps_ += command + (status == 0 ? "\n" : " : failed\n");
    return status == 0;
  }

  std::string tag_;
  std::string prefix_;
  std::vector<std::string> namespaces_;
  std::string steps_;
  bool ok_ = false;
};

}  // namespace e2e
