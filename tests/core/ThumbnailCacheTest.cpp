/*
 * Tests ThumbnailCache and the ThumbnailWorkers pool on sample design files written into a
 * temporary folder. RenderDesignThumbnail draws a square RGB image for a design and a look. The
 * cache keeps one result per file, look and file stamp, failures included, and drops the oldest
 * entries to stay within its byte budget. The pool draws submitted batches through the cache on
 * its threads and hands each result to a client's callback. A new batch replaces queued requests,
 * Cancel waits for a delivery under way, and clients may outlive the pool.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "designs/ThumbnailCache.h"
#include "designs/ThumbnailWorkers.h"
#include "platform/FileAccess.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

constexpr COLORREF kFabric = MakeRgb(40, 60, 120);

// A look with the given square size on kFabric; the other three fields stay the same in every
// test.
ThumbnailLook JobLook(int size = 32) { return {size, kFabric, true, 4, false}; }

// Pixels are row-major RGB triples, so (x, y) starts at byte 3 * (y * width + x); (2, 1) in a
// 64-wide image starts at byte 198.
COLORREF PixelOf(const RgbImage& image, int x, int y) {
  const uint8_t* p = &image.rgb[3 * (static_cast<size_t>(y) * image.width + x)];
  return MakeRgb(p[0], p[1], p[2]);
}

class ThumbnailFiles : public ::testing::Test {
 protected:
  TempRoot root;
  std::string star = root / "star.dst";
  std::string logo = root / "logo.pes";
  std::string broken = root / "broken.dst";
  void SetUp() override {
    WriteBytes(star, SampleBytes("star/Star.DST"));
    WriteBytes(logo, SampleBytes("logo/Embroidermodder.pes"));
    // Three bytes that form no design, used for the failure paths.
    WriteBytes(broken, {1, 2, 3});
  }
};

TEST_F(ThumbnailFiles, DrawsTheDesignInsideAWhiteFrameOnTheFabric) {
  Thumbnail t = RenderDesignThumbnail(star, JobLook(64));
  ASSERT_TRUE(t.ok) << t.error;
  ASSERT_EQ(t.image.width, 64);
  ASSERT_EQ(t.image.height, 64);
  ASSERT_EQ(t.image.rgb.size(), 64u * 64 * 3);
  // Corners and edge midpoints of the outermost rows and columns must be white.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {31, 0}, {0, 31}})
    EXPECT_EQ(PixelOf(t.image, x, y), 0xFFFFFFu) << x << "," << y;
  // Nothing drawn in the margin (the fitted drawing's truncation may reach one pixel into it);
  // the design inside.
  int drawn = 0;
  for (int y = 1; y < 63; ++y)
    for (int x = 1; x < 63; ++x) {
      // Pixels 1 and 2 in from each side count as margin and must stay fabric; any other
      // non-fabric pixel counts as drawn.
      bool margin = x < 3 || y < 3 || x >= 61 || y >= 61;
      if (PixelOf(t.image, x, y) == kFabric) continue;
      if (margin) ADD_FAILURE() << "drawn in the margin at " << x << "," << y;
      else ++drawn;
    }
  EXPECT_GT(drawn, 20);
}

TEST_F(ThumbnailFiles, UnreadableDesignGivesItsReasonAndAnEmptySquare) {
  for (const std::string& path : {broken, root / "missing.dst"}) {
    Thumbnail t = RenderDesignThumbnail(path, JobLook());
    EXPECT_FALSE(t.ok) << path;
    EXPECT_FALSE(t.error.empty()) << path;
    // Even a failure yields a full 32-pixel square, filled with the fabric colour.
    ASSERT_EQ(t.image.rgb.size(), 32u * 32 * 3);
    EXPECT_EQ(PixelOf(t.image, 16, 16), kFabric);
  }
}

TEST_F(ThumbnailFiles, CacheServesAnUnchangedFileAgain) {
  ThumbnailCache cache;
  bool hit = true;
  auto first = cache.Get(star, JobLook(), &hit);
  ASSERT_TRUE(first);
  EXPECT_FALSE(hit);
  auto second = cache.Get(star, JobLook(), &hit);
  EXPECT_TRUE(hit);
  // A hit returns the very same shared entry, not a fresh drawing.
  EXPECT_EQ(first, second);
  // Another look is another thumbnail.
  cache.Get(star, JobLook(64), &hit);
  EXPECT_FALSE(hit);
  ThumbnailLook white = JobLook();
  white.background = 0xFFFFFF;
  cache.Get(star, white, &hit);
  EXPECT_FALSE(hit);
  EXPECT_EQ(cache.Count(), 3u);
  // A failed read is kept too: a broken file is not read again every refill.
  auto bad = cache.Get(broken, JobLook(), &hit);
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->ok);
  cache.Get(broken, JobLook(), &hit);
  EXPECT_TRUE(hit);
  // A missing file yields no entry at all, unlike a broken one.
  EXPECT_EQ(cache.Get(root / "missing.dst", JobLook()), nullptr);
}

TEST_F(ThumbnailFiles, ChangedFileIsReadAgain) {
  ThumbnailCache cache;
  bool hit = false;
  auto before = cache.Get(star, JobLook(), &hit);
  ASSERT_TRUE(before && before->ok);
  // Replaced by another design of another size: the stamp differs.
  WriteBytes(star, SampleBytes("shamrockin/shamrockin.dst"));
  auto after = cache.Get(star, JobLook(), &hit);
  EXPECT_FALSE(hit);
  ASSERT_TRUE(after && after->ok);
  EXPECT_NE(before->image.rgb, after->image.rgb);
  // Same bytes, a new modification time: read again as well.
  std::filesystem::last_write_time(star, std::filesystem::last_write_time(star) - std::chrono::hours(1));
  cache.Get(star, JobLook(), &hit);
  EXPECT_FALSE(hit);
  // A broken file mended is drawn.
  ASSERT_FALSE(cache.Get(broken, JobLook())->ok);
  WriteBytes(broken, SampleBytes("star/Star.DST"));
  EXPECT_TRUE(cache.Get(broken, JobLook())->ok);
}

TEST_F(ThumbnailFiles, CacheKeepsWithinItsBudgetAndDropsTheOldest) {
  const size_t one = 32 * 32 * 3;
  // The budget is three 32-pixel RGB images plus 400 bytes each. After six different files only
  // the three newest remain: the last is a hit and the first was dropped.
  ThumbnailCache cache(3 * one + 3 * 400);
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    paths.push_back(root / ('d' + std::to_string(i) + ".dst"));
    WriteBytes(paths.back(), SampleBytes("star/Star.DST"));
    cache.Get(paths.back(), JobLook());
    EXPECT_LE(cache.Bytes(), 3 * one + 3 * 400);
  }
  EXPECT_EQ(cache.Count(), 3u);
  bool hit = false;
  cache.Get(paths[5], JobLook(), &hit);
  EXPECT_TRUE(hit);
  cache.Get(paths[0], JobLook(), &hit);
  EXPECT_FALSE(hit);
  // One entry larger than the whole budget still stays, alone.
  ThumbnailCache tiny(10);
  cache.Get(star, JobLook());
  tiny.Get(star, JobLook());
  tiny.Get(logo, JobLook());
  EXPECT_EQ(tiny.Count(), 1u);
}

// Collects what the workers deliver.
struct Inbox {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<ThumbnailDelivery> got;
  void Add(ThumbnailDelivery d) {
    std::lock_guard lock(mutex);
    got.push_back(std::move(d));
    changed.notify_all();
  }
  // Waits at most 20 seconds for the delivery count to reach count; false means it timed out.
  bool WaitFor(size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(20), [&] { return got.size() >= count; });
  }
  size_t Size() {
    std::lock_guard lock(mutex);
    return got.size();
  }
};

TEST_F(ThumbnailFiles, WorkersDeliverEveryRequestWithItsTag) {
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, 3);
  Inbox inbox;
  auto client = workers.NewClient([&](ThumbnailDelivery d) { inbox.Add(std::move(d)); });
  std::vector<ThumbnailRequest> batch;
  for (uint64_t i = 0; i < 30; ++i)
    batch.push_back({i, i % 3 == 0 ? star : i % 3 == 1 ? logo : broken, JobLook()});
  batch.push_back({99, root / "missing.dst", JobLook()});
  client->Submit(batch);
  ASSERT_TRUE(inbox.WaitFor(batch.size()));
  std::set<uint64_t> tags;
  for (const ThumbnailDelivery& d : inbox.got) {
    tags.insert(d.tag);
    if (d.tag == 99) {
      EXPECT_EQ(d.thumbnail, nullptr);
      continue;
    }
    ASSERT_TRUE(d.thumbnail);
    EXPECT_EQ(d.thumbnail->ok, d.path != broken) << d.path;
  }
  EXPECT_EQ(tags.size(), batch.size());
  // The missing file is never cached, so 31 requests leave three entries.
  EXPECT_EQ(cache.Count(), 3u);  // three files, each read once or served again
  // The last delivery's bookkeeping ends just after it.
  for (int i = 0; i < 1000 && client->Outstanding() != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The polling above allows about 2 seconds for Outstanding to catch up after the last callback.
  EXPECT_EQ(client->Outstanding(), 0u);
}

TEST_F(ThumbnailFiles, NewBatchReplacesWhatStillWaits) {
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, 2);
  Inbox inbox;
  // Deliveries wait at a gate until the new batch is in, so the threads hold at most two of the
  // old requests meanwhile.
  std::promise<void> entered;
  std::atomic<bool> first{true};
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  auto client = workers.NewClient([&](ThumbnailDelivery d) {
    if (first.exchange(false)) entered.set_value();
    gate.wait();
    inbox.Add(std::move(d));
  });
  std::vector<ThumbnailRequest> old;
  // Each request asks for a different size, so none is a cache hit and each needs its own drawing.
  for (uint64_t i = 0; i < 500; ++i) old.push_back({i, logo, JobLook(16 + static_cast<int>(i))});
  client->Submit(old);
  // The first delivery has reached the gate, so the two threads hold at most two old requests. The
  // rest still wait in the queue for the next Submit to replace.
  entered.get_future().wait();
  client->Submit({{1000, star, JobLook()}});
  open.set_value();
  auto done = [&] { return client->Outstanding() == 0; };
  // Polls up to 20 seconds for the client to have nothing outstanding.
  for (int i = 0; i < 4000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(done());
  size_t oldDelivered = 0;
  bool newDelivered = false;
  for (const ThumbnailDelivery& d : inbox.got) {
    oldDelivered += d.tag < 1000;
    newDelivered |= d.tag == 1000;
  }
  EXPECT_LE(oldDelivered, 2u);
  EXPECT_TRUE(newDelivered);
}

TEST_F(ThumbnailFiles, CancelWaitsForTheDeliveryUnderWay) {
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, 1);
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> delivered{0};
  auto client = workers.NewClient([&](ThumbnailDelivery) {
    if (delivered++ == 0) {
      entered.set_value();
      released.wait();
    }
  });
  std::vector<ThumbnailRequest> batch(20, {0, star, JobLook()});
  client->Submit(batch);
  entered.get_future().wait();
  std::atomic<bool> cancelled{false};
  // Cancel runs on its own thread because it must block until the held first delivery returns.
  std::thread canceller([&] {
    client->Cancel();
    cancelled = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(cancelled);  // still inside the first delivery
  release.set_value();
  canceller.join();
  EXPECT_TRUE(cancelled);
  // After Cancel returns, none of the other 19 requests is delivered and nothing is outstanding.
  int after = delivered;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(delivered, after);  // nothing more once Cancel returned
  EXPECT_EQ(after, 1);
  EXPECT_EQ(client->Outstanding(), 0u);
}

TEST_F(ThumbnailFiles, StoppingDropsWaitingWorkAndClientsOutliveThePool) {
  ThumbnailCache cache;
  Inbox inbox;
  std::unique_ptr<ThumbnailWorkers::Client> client;
  {
    // The pool is destroyed at the end of this block while most of the 300 requests may still be
    // queued.
    ThumbnailWorkers workers(cache, 2);
    client = workers.NewClient([&](ThumbnailDelivery d) { inbox.Add(std::move(d)); });
    std::vector<ThumbnailRequest> batch;
    for (uint64_t i = 0; i < 300; ++i) batch.push_back({i, logo, JobLook(16 + static_cast<int>(i % 200))});
    client->Submit(batch);
  }
  // Whatever was delivered came before the pool went; the rest was dropped, not drawn later.
  size_t got = inbox.Size();
  client->Submit({{1, star, JobLook()}});  // nothing runs it any more, and nothing breaks
  client->Cancel();
  client.reset();
  // Nothing arrived after the pool was destroyed, not even the request submitted afterwards.
  EXPECT_EQ(inbox.Size(), got);
}

}  // namespace
