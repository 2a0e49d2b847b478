/*
 * Gives each step of the request its own class nested in CZanHTTPPost, through which it reaches
 * the post's private members. Advance calls Start once on entry; Update is called while the step
 * is current, until it moves on or fails.
 */
#pragma once

#include "online/http/ZanHTTPPost.h"

// The seven steps of a request, in the order they run.
class CZanHTTPPost::CommStateInternetOpen : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateInternetConnect : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateOpenRequest : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateSendRequest : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateWriteFile : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateEndRequest : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;
};

class CZanHTTPPost::CommStateReadFile : public CommStateBase {
public:
  using CommStateBase::CommStateBase;
  void Start() override;
  void Update() override;

private:
  // Ends the request. bytes must be below the reply buffer's size when there is one, because the
  // terminating zero goes at that index.
  void Finish(uint32_t bytes);
};
