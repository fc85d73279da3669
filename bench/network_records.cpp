// The network link's byte work: the design message of a large job, taking records with
// 400,000-byte payloads off a stream that arrives in TCP-sized pieces, and a box on 127.0.0.1 that
// floods the link with records before its receipt while the window takes none of them.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "links/ClientSocket.h"
#include "links/ComData.h"
#include "links/DeliveryReceipt.h"

namespace {

void BM_BuildDesignMessage(benchmark::State& state) {
  const std::vector<uint8_t> sendBuffer(512 + 3 * 150000 + 3, 0x21);
  tolv::DesignMessageJob job;
  job.from = "TAJIMA";
  job.designFile = "ROSA";
  job.hasDstColorCodes = true;
  job.blocks.assign(40, {0x3060C0, "1800 ", "Rojo"});
  tolv::CDesignBuffers buffers;
  for (auto _ : state) {
    auto message = tolv::BuildDesignMessage(job, sendBuffer, buffers);
    benchmark::DoNotOptimize(message.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sendBuffer.size()));
}
BENCHMARK(BM_BuildDesignMessage)->Unit(benchmark::kMicrosecond);

void BM_ReadRecordsInPieces(benchmark::State& state) {
  std::vector<uint8_t> stream;
  for (int r = 0; r < 4; ++r) {
    const std::vector<uint8_t> head = {4, 'h', 'o', 'l', 'a', 5, 'a', '.', 'd', 's', 't',
                                       0x80, 0x1A, 0x06, 0x00};  // 400,000 bytes follow
    stream.insert(stream.end(), head.begin(), head.end());
    stream.insert(stream.end(), 400000, 0x5A);
  }
  const size_t piece = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    tolv::CComRecordReader reader;
    std::vector<tolv::ReceivedRecord> out;
    for (size_t at = 0; at < stream.size(); at += piece)
      reader.Feed({stream.data() + at, std::min(piece, stream.size() - at)}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReadRecordsInPieces)->Arg(1448)->Arg(65536)->Unit(benchmark::kMillisecond);

// A forward from its connect to its end, with `records` short records before the receipt; the
// posts counter says how many calls the window's queue took for them all.
void BM_FloodBeforeTheReceipt(benchmark::State& state) {
  const size_t records = static_cast<size_t>(state.range(0));
  tolv::CComData one;
  one.m_strFrom = "ok";
  const std::vector<uint8_t> record = one.StoreShortForm();
  std::vector<uint8_t> flood;
  flood.reserve(record.size() * records);
  for (size_t i = 0; i < records; ++i) flood.insert(flood.end(), record.begin(), record.end());
  const std::vector<uint8_t> file(1300, 0x5A);
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  size_t posted = 0;
  for (auto _ : state) {
    std::thread box([&] {
      const int conn = ::accept(listener, nullptr, nullptr);
      uint8_t buffer[4096];
      size_t read = 0;
      for (ssize_t n; (n = ::recv(conn, buffer, sizeof buffer, 0)) > 0;) read += static_cast<size_t>(n);
      tolv::CComData receipt;
      receipt.m_strFrom = tolv::ReceiptText(read);
      std::vector<uint8_t> answer = flood;
      const std::vector<uint8_t> last = receipt.StoreShortForm();
      answer.insert(answer.end(), last.begin(), last.end());
      for (size_t at = 0; at < answer.size();) {
        const ssize_t n = ::send(conn, answer.data() + at, answer.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(conn);
    });
    std::vector<std::function<void()>> queue;
    std::mutex mutex;
    tolv::CClientSocket socket("KT3", 0, [&](std::function<void()> call) {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(call));
    });
    std::promise<bool> connected, sent;
    socket.Connect("127.0.0.1", port, [&](bool ok, const std::string&) { connected.set_value(ok); });
    socket.SendRaw(file, [&](bool ok, const std::string&) { sent.set_value(ok); });
    // The window takes its queue once a millisecond; the ends of the connect and the send are
    // in it too.
    auto future = sent.get_future();
    while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      std::vector<std::function<void()>> calls;
      {
        std::lock_guard lock(mutex);
        calls.swap(queue);
      }
      posted += calls.size();
      for (auto& call : calls) call();
    }
    box.join();
    if (!future.get()) state.SkipWithError("the forward failed");
  }
  ::close(listener);
  state.counters["posts"] = benchmark::Counter(static_cast<double>(posted), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records));
}
BENCHMARK(BM_FloodBeforeTheReceipt)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
