#include "designs/ThumbnailWorkers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tolv {

struct ThumbnailWorkers::Client::State {
  Deliver deliver;
  size_t waiting = 0;   // in the queue
  size_t drawing = 0;   // taken by a thread, delivery not yet done
  bool cancelled = false;
};

struct ThumbnailPool {
  std::mutex mutex;
  std::condition_variable work;  // a request was queued, or the pool stops
  std::condition_variable done;  // a delivery finished
  std::deque<std::pair<std::shared_ptr<ThumbnailWorkers::Client::State>, ThumbnailRequest>> queue;
  std::vector<std::thread> threads;
  bool stopping = false;
};

ThumbnailWorkers::ThumbnailWorkers(ThumbnailCache& cache, unsigned threads)
    : m_cache(cache), m_pool(std::make_shared<ThumbnailPool>()) {
  threads = std::clamp(threads, 1u, 16u);
  for (unsigned i = 0; i < threads; ++i) m_pool->threads.emplace_back([this] { Run(); });
}

ThumbnailWorkers::~ThumbnailWorkers() { Stop(); }

unsigned ThumbnailWorkers::DefaultThreads() {
  return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

void ThumbnailWorkers::Stop() {
  {
    std::lock_guard lock(m_pool->mutex);
    if (m_pool->stopping && m_pool->threads.empty()) return;
    m_pool->stopping = true;
    for (auto& [state, request] : m_pool->queue) --state->waiting;
    m_pool->queue.clear();
  }
  m_pool->work.notify_all();
  m_pool->done.notify_all();
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(m_pool->mutex);
    threads.swap(m_pool->threads);
  }
  for (std::thread& t : threads) t.join();
}

void ThumbnailWorkers::Run() {
  ThumbnailPool& pool = *m_pool;
  std::unique_lock lock(pool.mutex);
  for (;;) {
    pool.work.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
    if (pool.stopping) return;
    auto [state, request] = std::move(pool.queue.front());
    pool.queue.pop_front();
    --state->waiting;
    ++state->drawing;
    lock.unlock();

    ThumbnailDelivery delivery;
    delivery.tag = request.tag;
    delivery.path = request.path;
    delivery.thumbnail = m_cache.Get(request.path, request.look, &delivery.fromCache);

    lock.lock();
    bool deliver = !state->cancelled;
    lock.unlock();
    // Outside the lock, so a delivery may queue more work; Cancel waits for `drawing` to fall.
    if (deliver && state->deliver) state->deliver(std::move(delivery));
    lock.lock();
    --state->drawing;
    pool.done.notify_all();
  }
}

ThumbnailWorkers::Client::Client(std::shared_ptr<ThumbnailPool> pool, Deliver deliver)
    : m_pool(std::move(pool)), m_state(std::make_shared<State>()) {
  m_state->deliver = std::move(deliver);
}

ThumbnailWorkers::Client::~Client() { Cancel(); }

std::unique_ptr<ThumbnailWorkers::Client> ThumbnailWorkers::NewClient(Deliver deliver) {
  return std::unique_ptr<Client>(new Client(m_pool, std::move(deliver)));
}

void ThumbnailWorkers::Client::Submit(std::vector<ThumbnailRequest> batch) {
  {
    std::lock_guard lock(m_pool->mutex);
    if (m_pool->stopping) return;
    m_state->cancelled = false;
    auto& queue = m_pool->queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const auto& item) { return item.first == m_state; }),
                queue.end());
    m_state->waiting = 0;
    for (ThumbnailRequest& request : batch) queue.emplace_back(m_state, std::move(request));
    m_state->waiting = batch.size();
  }
  m_pool->work.notify_all();
}

void ThumbnailWorkers::Client::Cancel() {
  std::unique_lock lock(m_pool->mutex);
  m_state->cancelled = true;
  auto& queue = m_pool->queue;
  queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const auto& item) { return item.first == m_state; }),
              queue.end());
  m_state->waiting = 0;
  m_pool->done.wait(lock, [&] { return m_state->drawing == 0; });
}

size_t ThumbnailWorkers::Client::Outstanding() const {
  std::lock_guard lock(m_pool->mutex);
  return m_state->waiting + m_state->drawing;
}

}  // namespace tolv
