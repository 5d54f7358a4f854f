#include "platform/engine/model/RequestQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

// Requests of every size come back whole and in order, also across blocks, after earlier ones
// have run and been let go and their room is used again.
TEST(RequestQueueTest, RequestsOfEverySizeComeBackWholeInOrder) {
  RequestQueue queue;
  std::vector<std::string> texts;
  for (size_t size : {0u, 1u, 7u, 65536u, 65535u, 2u, 200000u, 3u, 65537u, 30u}) {
    texts.push_back(std::string(size, static_cast<char>('a' + texts.size())));
    queue.push(texts.back());
  }
  for (int i = 0; i < 20000; ++i) {
    texts.push_back("p" + std::to_string(i) + " pos 1j2;");
    queue.push(texts.back());
  }
  ASSERT_EQ(queue.queued(), texts.size());
  size_t number = 0;
  while (queue.waiting()) {
    SCOPED_TRACE(number);
    ASSERT_EQ(std::string(queue.take()), texts[number]);
    // Every other request is let go as soon as it has run; the rest stay readable.
    if (number % 2 == 1) queue.forgetBefore(number + 1);
    ++number;
  }
  EXPECT_EQ(number, texts.size());
}

// A request is kept until it has run and until whoever reads it back lets it go: letting go
// of requests that have not run keeps them, and new requests never overwrite a kept one.
TEST(RequestQueueTest, ARequestStaysUntilItHasRunAndIsLetGo) {
  RequestQueue queue;
  queue.push("a;");
  queue.push("b;");
  queue.push("c;");
  EXPECT_EQ(queue.take(), "a;");
  queue.forgetBefore(3); // only "a;" has run
  EXPECT_FALSE(queue.kept(0));
  EXPECT_TRUE(queue.kept(1));
  queue.push("d;");
  EXPECT_EQ(queue.text(1), "b;");
  EXPECT_EQ(queue.take(), "b;");
  EXPECT_EQ(queue.take(), "c;");
  queue.forgetBefore(2); // "c;" stays readable
  EXPECT_TRUE(queue.kept(2));
  queue.push("e;");
  EXPECT_EQ(queue.text(2), "c;");
  EXPECT_EQ(queue.take(), "d;");
  EXPECT_EQ(queue.take(), "e;");
  EXPECT_FALSE(queue.waiting());
  queue.forgetBefore(queue.queued());
  // With nothing kept, the room is used again from its start.
  queue.push("f;");
  EXPECT_EQ(queue.take(), "f;");
  EXPECT_EQ(queue.queued(), 6u);
}
