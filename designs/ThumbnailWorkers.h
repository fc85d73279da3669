#pragma once
// A few threads that read and draw design thumbnails off the windows' thread. A window asks
// through its own client; results come back on a worker thread through the client's delivery
// function, which hands them on to the window's thread and touches no window itself. Once a
// client is cancelled (or destroyed) none of its deliveries runs or starts, so the window behind
// it can go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designs/ThumbnailCache.h"

namespace tolv {

struct ThumbnailRequest {
  uint64_t tag = 0;  // the asker's own mark (which row of which fill)
  std::string path;
  ThumbnailLook look;
};

struct ThumbnailDelivery {
  uint64_t tag = 0;
  std::string path;
  // Null when the path is no readable file; otherwise check `ok` for a design that did not read.
  std::shared_ptr<const Thumbnail> thumbnail;
  bool fromCache = false;
};

struct ThumbnailPool;

class ThumbnailWorkers {
 public:
  using Deliver = std::function<void(ThumbnailDelivery)>;

  ThumbnailWorkers(ThumbnailCache& cache, unsigned threads);
  ~ThumbnailWorkers();  // stops and joins the threads
  ThumbnailWorkers(const ThumbnailWorkers&) = delete;
  ThumbnailWorkers& operator=(const ThumbnailWorkers&) = delete;

  class Client {
   public:
    ~Client();  // cancels
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // The batch replaces whatever this client still had waiting: a new fill supersedes the old.
    void Submit(std::vector<ThumbnailRequest> batch);
    // Drops what waits and waits for deliveries under way; none runs or starts after it returns.
    // Submit afterwards takes the client back into service.
    void Cancel();
    // Requests still waiting or being drawn.
    size_t Outstanding() const;

   private:
    friend class ThumbnailWorkers;
    friend struct ThumbnailPool;
    struct State;
    Client(std::shared_ptr<ThumbnailPool> pool, Deliver deliver);
    std::shared_ptr<ThumbnailPool> m_pool;
    std::shared_ptr<State> m_state;
  };

  std::unique_ptr<Client> NewClient(Deliver deliver);
  // Ends the threads after the drawing under way; what waits is dropped. Called by the destructor.
  void Stop();
  ThumbnailCache& Cache() { return m_cache; }

  // The threads worth running for thumbnails on this machine (at least 1, at most 4).
  static unsigned DefaultThreads();

 private:
  void Run();

  ThumbnailCache& m_cache;
  std::shared_ptr<ThumbnailPool> m_pool;
};

}  // namespace tolv
