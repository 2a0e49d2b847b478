// 1,000 sequential posts to a loopback server through one CZanHTTPPost (waiting on its sockets
// between Updates), beside libcurl's easy interface sending the same posts on one reused handle.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <string>

#include "online/http/ZanHTTPPost.h"
#include "platform/net/NetTestHooks.h"
#include "support/LoopbackHttpServer.h"

namespace {

constexpr int kPosts = 1000;
constexpr const char* kBody = "action=decrypt&type=zanenc1&key=0&data=abcdefghijklmnop";

LoopbackHttpServer& Server() {
  // Starts at the first call, which in both benchmarks comes before the timed loop. The limit of
  // 200,000 requests leaves ample room: two benchmarks of 5 iterations with 1,000 posts each send
  // 10,000.
  static LoopbackHttpServer server([] {
    LoopbackHttpServer::Options options;
    options.nMaxRequests = 200000;
    options.nMaxSeconds = 900;
    return options;
  }());
  return server;
}

void BM_ZanHTTPPostSequential(benchmark::State& state) {
  // The routing leads the made-up host name to the loopback server's port, so it has to be in
  // place before the posts begin.
  NetSetTestRouting({Server().Port(), true, {}});
  CZanHTTPPost post;
  if (post.Init("bench.example.test", "p", 60) != kZanHttpReady) {
    state.SkipWithError("Init failed");
    return;
  }
  char reply[256];
  for (auto _ : state) {
    for (int i = 0; i < kPosts; ++i) {
      post.Post(sizeof reply, kBody, static_cast<uint32_t>(std::char_traits<char>::length(kBody)),
                reply);
      int32_t status = post.Update();
      // Update moves the request on, and the wait between calls keeps the loop from spinning. The
      // posted status counts as unfinished, just like the busy ones; any other status ends the
      // loop, and of those kZanHttpDone alone is a success.
      while (ZanHttpIsBusy(status) || status == kZanHttpPosted) {
        post.WaitForActivity(50);
        status = post.Update();
      }
      if (status != kZanHttpDone) {
        state.SkipWithError("post failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
  NetResetTestHooks();
}

// libcurl takes a return value other than the full byte count as a failed write and stops the
// transfer.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_CurlEasySequential(benchmark::State& state) {
  CURL* easy = curl_easy_init();
  const std::string url = "http://bench.example.test/p";
  // The empty host and port in front match any request, so the host name in the URL needs no
  // lookup.
  const std::string connectTo = "::127.0.0.1:" + std::to_string(Server().Port());
  curl_slist* route = curl_slist_append(nullptr, connectTo.c_str());
  // A header name with no value makes libcurl leave that header out, so no post waits for a 100
  // Continue reply.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECT_TO, route);
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  for (auto _ : state) {
    for (int i = 0; i < kPosts; ++i) {
      if (curl_easy_perform(easy) != CURLE_OK) {
        state.SkipWithError("post failed");
        break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
  // libcurl uses the lists without copying them, so they are freed after the last post.
  curl_slist_free_all(headers);
  curl_slist_free_all(route);
  curl_easy_cleanup(easy);
}

BENCHMARK(BM_ZanHTTPPostSequential)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CurlEasySequential)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
