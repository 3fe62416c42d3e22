#pragma once

#include "platform/net/transfer.h"

typedef void CURLM;

namespace engine::net {

// http and https over libcurl's multi interface: never blocks (names resolve asynchronously), no signals,
// redirects only to http or https, TLS peer and host verified against the system certificates.
class CurlTransport : public WebTransport {
   public:
    CurlTransport();
    ~CurlTransport() override;
    void start(Transfer& t) override;
    void abort(Transfer& t) override;
    void poll() override;

   private:
    CURLM* multi_ = nullptr;
    int running_ = 0;
};

}  // namespace engine::net
