"""A small client of Chromium's DevTools protocol over its WebSocket, standard library only:
start a headless Chromium, open a page, call protocol methods, wait for events."""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class ProtocolError(Exception):
    pass


class WebSocket:
    """The client side of RFC 6455: text frames out (masked), text frames in."""

    def __init__(self, url, timeout):
        assert url.startswith("ws://")
        host_port, path = url[5:].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ProtocolError("the browser closed the connection during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ProtocolError("no WebSocket upgrade: " + head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        n = len(data)
        if n < 126:
            header.append(0x80 | n)
        elif n < 65536:
            header.append(0x80 | 126)
            header += struct.pack(">H", n)
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", n)
        mask = os.urandom(4)
        header += mask
        self.sock.sendall(bytes(header) + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise ProtocolError("the browser closed the connection")
            if opcode in (9, 10):  # ping, pong
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()


class Browser:
    """A headless Chromium on a fresh profile, with one page to drive."""

    def __init__(self, width, height, timeout=60):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="cb-chromium-")
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise ProtocolError("chromium is not installed")
        args = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
                "--disable-extensions", "--mute-audio", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + timeout
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise ProtocolError("chromium did not open its DevTools port")
            time.sleep(0.05)
        port_line, browser_path = open(port_file).read().split()[:2]
        port = int(port_line)
        self.port = port
        self.browser_url = f"ws://127.0.0.1:{port}{browser_path}"
        self.browser_ws = None
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=timeout))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = WebSocket(page["webSocketDebuggerUrl"], timeout)
        self.next_id = 0
        self.events = []
        self.tabs = []  # (target id, connection, events) of the pages under the tab driven now

    def _request(self, ws, method, params, events):
        self.next_id += 1
        my_id = self.next_id
        ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(ws.receive())
            if message.get("id") == my_id:
                if "error" in message:
                    raise ProtocolError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message and events is not None:
                events.append(message)

    def call(self, method, **params):
        return self._request(self.ws, method, params, self.events)

    def browser_call(self, method, **params):
        """A method of the browser itself (SystemInfo, Browser), on its own connection."""
        if self.browser_ws is None:
            self.browser_ws = WebSocket(self.browser_url, self.timeout)
        return self._request(self.browser_ws, method, params, None)

    def open_tab(self, width, height):
        """Drives a new tab of the same browser (its own page, its own input) until close_tab."""
        target = self.browser_call("Target.createTarget", url="about:blank")["targetId"]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json",
                                                   timeout=self.timeout))
        url = next(t["webSocketDebuggerUrl"] for t in targets if t["id"] == target)
        self.tabs.append((target, self.ws, self.events))
        self.ws = WebSocket(url, self.timeout)
        self.events = []
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def close_tab(self):
        """Closes the tab open_tab opened; the page before it is driven again."""
        target, self.ws, self.events = self.tabs.pop()
        self.browser_call("Target.closeTarget", targetId=target)
        self.call("Page.bringToFront")

    def process_memory(self):
        """Resident memory of the largest of the browser's processes of each type ("renderer":
        the page's, "GPU", ...), in bytes: the processes as the protocol lists them, their memory
        as Linux counts it."""
        out = {}
        for info in self.browser_call("SystemInfo.getProcessInfo")["processInfo"]:
            try:
                with open(f"/proc/{info['id']}/status") as f:
                    rss = next(int(l.split()[1]) * 1024 for l in f if l.startswith("VmRSS:"))
            except (OSError, StopIteration):
                continue
            out[info["type"]] = max(out.get(info["type"], 0), rss)
        return out

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression[:80]}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what, poll=0.1):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(poll)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", [(x, y)])
        time.sleep(hold)
        self.touch("touchEnd", [])

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def close(self):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
