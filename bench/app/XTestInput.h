/*
 * Sends synthetic pointer, key and wheel events to an X display through function pointers looked
 * up in two shared libraries. open() has to return true before another method is called, since
 * they all call through those pointers without a check. Each method queues its events and ends
 * with a flush, which sends them without waiting for the program under test to react.
 */
#pragma once
// Input from outside a program under test: the X test extension, loaded at run time (no link
// against libXtst), for the benches that drive the real binary.
#include <QPoint>
#include <dlfcn.h>

struct XTestInput {
  // The display is held as a plain pointer and the signatures are spelled out by hand, so no X
  // header is needed; they must match the libraries' own.
  void *display = nullptr;
  int (*fakeKey)(void *, unsigned, int, unsigned long) = nullptr;
  int (*fakeButton)(void *, unsigned, int, unsigned long) = nullptr;
  int (*fakeMotion)(void *, int, int, int, unsigned long) = nullptr;
  int (*flush)(void *) = nullptr;
  unsigned char (*keycode)(void *, unsigned long) = nullptr;

  bool open() {
    void *x11 = dlopen("libX11.so.6", RTLD_NOW);
    void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    auto openDisplay = reinterpret_cast<void *(*)(const char *)>(dlsym(x11, "XOpenDisplay"));
    flush = reinterpret_cast<int (*)(void *)>(dlsym(x11, "XFlush"));
    keycode = reinterpret_cast<unsigned char (*)(void *, unsigned long)>(dlsym(x11, "XKeysymToKeycode"));
    fakeKey = reinterpret_cast<int (*)(void *, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeKeyEvent"));
    fakeButton = reinterpret_cast<int (*)(void *, unsigned, int, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"));
    fakeMotion = reinterpret_cast<int (*)(void *, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"));
    // A null name makes Xlib take the display from the DISPLAY variable; the result is null when
    // it cannot connect.
    display = openDisplay ? openDisplay(nullptr) : nullptr;
    return display && flush && keycode && fakeKey && fakeButton && fakeMotion;
  }
  void click(QPoint at) {
    // Screen -1 stands for the screen the pointer is on, and the last 0 asks for no delay.
    fakeMotion(display, -1, at.x(), at.y(), 0);
    fakeButton(display, 1, 1, 0);
    fakeButton(display, 1, 0, 0);
    flush(display);
  }
  void move(QPoint at) {
    fakeMotion(display, -1, at.x(), at.y(), 0);
    flush(display);
  }
  void pageDown() { key(0xff56); }  // XK_Page_Down
  void key(unsigned long keysym, bool control = false) {
    const unsigned ctrl = keycode(display, 0xffe3);  // XK_Control_L
    const unsigned code = keycode(display, keysym);
    // Control goes down before the key and up after it, so the key arrives with the modifier held.
    if (control) fakeKey(display, ctrl, 1, 0);
    fakeKey(display, code, 1, 0);
    fakeKey(display, code, 0, 0);
    if (control) fakeKey(display, ctrl, 0, 0);
    flush(display);
  }
  // Printable ASCII, each character its own keysym.
  void type(const char *text) {
    for (const char *c = text; *c; ++c) key(static_cast<unsigned char>(*c));
  }
  void wheelDown(int notches) { wheel(5, notches); }
  void wheelUp(int notches) { wheel(4, notches); }

private:
  // X reports wheel turns as buttons, 4 for up and 5 for down, one press and release per notch: 12
  // notches queue 24 events before the single flush.
  void wheel(unsigned button, int notches) {
    for (int i = 0; i < notches; ++i) {
      fakeButton(display, button, 1, 0);
      fakeButton(display, button, 0, 0);
    }
    flush(display);
  }
};
