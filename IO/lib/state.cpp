/*
 * This file contains the library's global state and its load and unload
 * entries LIBMAIN and WEP (see state.h for the lifecycle).
 */
#include "lib/state.h"

#include <stdlib.h>
#include <string.h>

#include "PELLAML.h"

maptbl *globalmap = nullptr;
char *diagbuf = nullptr;
char *dbgbuf = nullptr;
char *outbuf = nullptr;
char *outbuf2 = nullptr;
tunit *kolvval = nullptr;
TX25PassEntry *X25PassArray = nullptr;
int X25PassCount = 0;
TIpX25ARP *pIpX25ARP = nullptr;
int16_t countIpX25ARP = 0;

UnitContext unitContext = {};
int16_t &ptype = unitContext.ptype;
int16_t &tslt = unitContext.tslt;
char (&tbct)[3] = unitContext.tbct;
porttype (&rawporttbl)[kRawPorts] = unitContext.rawporttbl;
int32_t sumsval = 0;

namespace {

/* Zeroed blocks: a reader that forgets to fill a buffer sees no garbage. */
template <typename T>
T *allocBlock(size_t bytes) {
  return static_cast<T *>(calloc(1, bytes));
}

template <typename T>
void freeBlock(T *&block) {
  free(block);
  block = nullptr;
}

}  // namespace

bool LibInitialize() {
  LibTerminate();
  globalmap = allocBlock<maptbl>(kGlobalMapRows * kMapTblRowSize);
  diagbuf = allocBlock<char>(kDiagBufSize);
  dbgbuf = allocBlock<char>(kDbgBufSize);
  outbuf = allocBlock<char>(kOutBufSize);
  outbuf2 = allocBlock<char>(kOutBufSize);
  kolvval = allocBlock<tunit>(sizeof(tunit));
  X25PassArray =
      allocBlock<TX25PassEntry>(kX25PassSlots * sizeof(TX25PassEntry));
  pIpX25ARP = allocBlock<TIpX25ARP>(kIpX25ARPInitialRows * kIpX25ARPRowSize);
  X25PassCount = 0;
  countIpX25ARP = 0;
  if (!LibReady()) {
    LibTerminate();
    return false;
  }
  return true;
}

void LibTerminate() {
  freeBlock(globalmap);
  freeBlock(diagbuf);
  freeBlock(dbgbuf);
  freeBlock(outbuf);
  freeBlock(outbuf2);
  freeBlock(kolvval);
  freeBlock(X25PassArray);
  freeBlock(pIpX25ARP);
  X25PassCount = 0;
  countIpX25ARP = 0;
}

bool LibReady() {
  return globalmap && diagbuf && dbgbuf && outbuf && outbuf2 && kolvval &&
         X25PassArray && pIpX25ARP;
}

int __WEP(int) {
  LibTerminate();
  return 1;
}

PELLAM_API int LIBMAIN(void *, uint16_t, uint16_t, char *) {
  LibInitialize();
  return 1;
}

PELLAM_API int WEP(int exitType) {
  return __WEP(exitType);
}

namespace {

/* The process loads the library: set up its state as the first load did. */
__attribute__((constructor)) void onLoad() {
  LIBMAIN(nullptr, 0, 0, nullptr);
}

__attribute__((destructor)) void onUnload() {
  WEP(0);
}

}  // namespace
