#pragma once

// Where gameplay reaches one concern of a layer above it. The slot always holds an
// implementation: the owner's while it is bound, otherwise the concern's absent one (a null
// object answering as the owner's absence would), so callers never test for null.
template <class Link>
class CLinkSlot {
public:
  explicit CLinkSlot(Link& absent) : m_pAbsent(&absent), m_pLink(&absent) {}

  Link* operator->() const { return m_pLink; }

  void Bind(Link& link) { m_pLink = &link; }
  void Unbind() { m_pLink = m_pAbsent; }
  bool IsBound(const Link& link) const { return m_pLink == &link; }
  bool IsAbsent() const { return m_pLink == m_pAbsent; }

private:
  Link* m_pAbsent;
  Link* m_pLink;
};
