// Writes its second argument as the whole content of the file its first names, through the
// program's file writer, and prints "written" or why it could not. The writer tests start it as
// an ordinary user, to meet files that belong to someone else.
#include "core/AtomicFile.h"

#include <iostream>

using kanvo::AtomicFile;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " FILE TEXT\n";
    return 2;
  }
  const kanvo::Failure failure = AtomicFile::write(argv[1], argv[2]);
  std::cout << (failure ? failure.what() : "written") << '\n';
  return 0;
}
