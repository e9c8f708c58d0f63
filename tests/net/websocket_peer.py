"""An independent web-socket peer for the link tests. It prints a line for each thing that it sees.

usage: websocket_peer.py serve | connect URI
"""

import asyncio
import sys

import websockets

REQUEST = bytes.fromhex("08 00 00 00 01 00 07 00 00 00 AA BB")


def report(text):
    print(text, flush=True)


async def report_close(socket):
    await socket.wait_closed()
    report(f"closed {socket.close_code} {socket.close_reason}")


async def answer_in_pieces(socket):
    """Turns a request into its reply and sends that as two messages, the second in fragments around a ping."""
    request = await socket.recv()
    report(f"{socket.path} {request.hex(' ').upper()}")
    reply = request[:4] + b"\0" + request[5:]
    await socket.send(reply[:2])
    await (await socket.ping())
    await socket.send([reply[2:7], b"", reply[7:]])
    await report_close(socket)


async def serve():
    async with websockets.serve(answer_in_pieces, "127.0.0.1", 0) as server:
        report(server.sockets[0].getsockname()[1])
        await asyncio.Future()


async def connect(uri):
    try:
        socket = await websockets.connect(uri, open_timeout=None)
    except websockets.InvalidStatusCode as refusal:
        report(f"status {refusal.status_code}")
        return
    for index in range(len(REQUEST)):
        await socket.send(REQUEST[index : index + 1])
    report((await socket.recv()).hex(" ").upper())
    await socket.send("text")
    await report_close(socket)


asyncio.run(serve() if sys.argv[1] == "serve" else connect(sys.argv[2]))
