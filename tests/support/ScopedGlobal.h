#pragma once
// A global a test changes, put back when the test's scope ends however it ends, so a failed
// assertion never leaves the next test a changed program.
#include <utility>

template <class T>
class ScopedGlobal {
public:
  // Keeps the global's value to put back; the test may then change it as it likes.
  explicit ScopedGlobal(T& global) : m_Global(global), m_Saved(global) {}
  // Keeps the global's value and sets it to value.
  template <class U>
  ScopedGlobal(T& global, U&& value)
      : m_Global(global), m_Saved(std::exchange(global, std::forward<U>(value))) {}
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;
  ~ScopedGlobal() { m_Global = std::move(m_Saved); }

private:
  T& m_Global;
  T m_Saved;
};
