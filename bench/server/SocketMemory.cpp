#include "bench/server/SocketMemory.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/server/Figures.h"

namespace Bench {

namespace {

/// A socket's charge as the system counts it towards its TCP memory: the bytes received and unread, those queued to
/// send, and its reserve.
double ChargedMegabytes(const rtattr* memory) {
    const auto* values = static_cast<const uint32_t*>(RTA_DATA(memory));
    return (static_cast<double>(values[SK_MEMINFO_RMEM_ALLOC]) + values[SK_MEMINFO_WMEM_QUEUED] +
            values[SK_MEMINFO_FWD_ALLOC]) /
           MEGABYTE;
}

/// Adds one socket of the kernel's answer, if it is either end of a link to the port.
void Count(const nlmsghdr& head, uint16_t port, SocketMemory& memory) {
    const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(&head));
    const bool isServerEnd = socket->id.idiag_sport == port && socket->id.idiag_src[0] == htonl(INADDR_LOOPBACK);
    const bool isOtherEnd = socket->id.idiag_dport == port && socket->id.idiag_dst[0] == htonl(INADDR_LOOPBACK);
    if (!isServerEnd && !isOtherEnd) {
        return;
    }
    auto length = static_cast<int>(head.nlmsg_len - NLMSG_LENGTH(sizeof(*socket)));
    for (const auto* attribute = reinterpret_cast<const rtattr*>(socket + 1); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type != INET_DIAG_SKMEMINFO) {
            continue;
        }
        const double charged = ChargedMegabytes(attribute);
        if (isServerEnd) {
            memory.ServerEnds += charged;
            memory.LargestServerEnd = std::max(memory.LargestServerEnd, charged);
        } else {
            memory.OtherEnds += charged;
        }
    }
}

} // namespace

/// Asks the kernel for every TCP socket of the machine, in every state, with its memory, and keeps those of the port.
SocketMemory SocketMemory::Read(int32_t port) {
    SocketMemory memory;
    const int diag = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diag < 0) {
        return memory;
    }
    struct {
        nlmsghdr Head;
        inet_diag_req_v2 Body;
    } request{};
    request.Head = {
        .nlmsg_len = sizeof(request), .nlmsg_type = SOCK_DIAG_BY_FAMILY, .nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP};
    request.Body = {.sdiag_family = AF_INET,
                    .sdiag_protocol = IPPROTO_TCP,
                    .idiag_ext = 1U << (INET_DIAG_SKMEMINFO - 1),
                    .idiag_states = ~0U};
    const sockaddr_nl kernel{.nl_family = AF_NETLINK};
    if (sendto(diag, &request, sizeof(request), 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof(kernel)) < 0) {
        close(diag);
        return memory;
    }
    alignas(nlmsghdr) std::array<uint8_t, 64 << 10> answer{};
    for (bool isDone = false; !isDone;) {
        const ssize_t size = recv(diag, answer.data(), answer.size(), 0);
        if (size <= 0) {
            break;
        }
        // Each message of the answer starts at a multiple of four bytes.
        for (size_t at = 0; !isDone && at + sizeof(nlmsghdr) <= static_cast<size_t>(size);) {
            const auto* head = reinterpret_cast<const nlmsghdr*>(answer.data() + at);
            if (head->nlmsg_type == NLMSG_DONE || head->nlmsg_type == NLMSG_ERROR) {
                memory.IsKnown = head->nlmsg_type == NLMSG_DONE;
                isDone = true;
            } else if (head->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                Count(*head, htons(static_cast<uint16_t>(port)), memory);
            }
            at += NLMSG_ALIGN(std::max<size_t>(head->nlmsg_len, sizeof(nlmsghdr)));
        }
    }
    close(diag);
    return memory;
}

double SystemTcpMegabytes() {
    std::ifstream sockstat("/proc/net/sockstat");
    for (std::string word; sockstat >> word;) {
        if (word != "TCP:") {
            continue;
        }
        for (std::string key; sockstat >> key;) {
            double pages = 0;
            if (key == "mem" && sockstat >> pages) {
                return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / MEGABYTE;
            }
        }
    }
    return 0;
}

} // namespace Bench
