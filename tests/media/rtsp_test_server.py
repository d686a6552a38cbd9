#!/usr/bin/python3
"""RTSP test peer: GStreamer's RTSP server with the cameras' mounts and basic authentication.

    /usr/bin/python3 rtsp_test_server.py ADDRESS PORT USER PASSWORD [--netns] [--slices N]
                                         [--no-headers-on-play] [--bframes] [--gop FRAMES]
                                         [--accounts FILE] [--step SECONDS] [--late SECONDS]
                                         [--pause SECONDS] [--lose PICTURES]
    /usr/bin/python3 rtsp_test_server.py --still-png FILE

PORT 0 takes a free port. Prints "ready ADDRESS PORT" once bound and quits on SIGTERM or SIGINT.
ADDRESS must be a loopback address (127.0.0.0/8) unless --netns is given, which is accepted only
in a namespace whose interfaces are loopback and the test harness's own veths (tests/netns).
--slices N makes every H.264 picture N slices, whatever the machine's cores (x264 otherwise cuts
one slice per encoder thread). --no-headers-on-play sends the key picture forced at each PLAY
without parameter sets, so that only the SDP and each stream's first key picture carry them (the
H.264 payloader still puts them before every IDR slice). --bframes encodes H.264 in the Main
profile with two B-frames between reference pictures, and H.265 with two B-frames too, so that
decoding and presentation order differ. --gop FRAMES sets the H.264 and H.265 key picture interval
(25 otherwise; the key picture forced at each PLAY comes all the same). --accounts FILE takes the
accounts from FILE instead of USER and PASSWORD: the login digests (MD5 of "user:password", hex)
that it holds one a line, read again at each request, so that the server follows a simulated
camera's account changes (simcam's account-digests=). --step SECONDS: at each SIGUSR1 the encoders
restart as a camera's do, every stream's RTP time stamps moving on by SECONDS (back when negative)
from its next picture or sound packet, the sender reports following them, and a key picture comes.
--late SECONDS makes each step's first picture come SECONDS late to a reader, which takes a picture
as whole at the next one: the first packet of the picture after it is held back, the packets behind
it waiting with it.
--pause SECONDS: at SIGUSR2 nothing is sent for SECONDS while the clock runs on. --lose PICTURES:
the camera loses this many pictures right after the key picture forced at each PLAY (before the
encoder, so that what it sends decodes clean). --still-png writes the picture of the still mount as PNG and quits.
"""

import argparse
import base64
import binascii
import ctypes
import hashlib
import ipaddress
import os
import signal
import socket
import sys
import time

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtp", "1.0")
gi.require_version("GstRtsp", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtp, GstRtsp, GstRtspServer  # noqa: E402

# Raw pictures in 4:2:0: rtpjpegpay takes no other layout and x265enc would otherwise pick 4:4:4.
VIDEO = ("videotestsrc is-live=true {pattern} ! "
         "video/x-raw,format=I420,width=640,height=360,framerate=25/1")
H264 = ("x264enc name=enc0 tune=zerolatency speed-preset=ultrafast key-int-max={gop}{slices}{bframes} ! "
        "rtph264pay name=pay0 pt=96 config-interval=-1")
SLICES = " sliced-threads=false threads=1 option-string=slices={count}"
BFRAMES = " bframes=2 b-adapt=false ! video/x-h264,profile=main"
# The zero-latency tune turns the lookahead off, and with it every B-frame.
H265_BFRAMES = " option-string=bframes=2:b-adapt=0:rc-lookahead=5"
H265 = ("x265enc name=enc0 tune=zerolatency speed-preset=ultrafast key-int-max={gop}{bframes} ! "
        "rtph265pay name=pay0 pt=96 config-interval=-1")
MJPEG = "jpegenc ! rtpjpegpay name=pay0 pt=26"
AUDIO = "audiotestsrc is-live=true wave=sine ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate={rate},channels=1"
ALAW = "alawenc ! rtppcmapay name=pay1 pt=8"
AAC = "voaacenc ! rtpmp4gpay name=pay1 pt=97"

BALL = "pattern=ball"
MOVING_BARS = "pattern=smpte horizontal-speed=4"
STILL = "pattern=colors"



def launch_lines(slices, bframes, gop):
    h264 = H264.format(gop=gop, slices=SLICES.format(count=slices) if slices > 0 else "",
                       bframes=BFRAMES if bframes else "")
    h265 = H265.format(gop=gop, bframes=H265_BFRAMES if bframes else "")
    return {
        "/media/live/1/1": f"{VIDEO.format(pattern=BALL)} ! {h264} {AUDIO.format(rate=8000)} ! {ALAW}",
        "/media/live/1/2": f"{VIDEO.format(pattern=BALL)} ! {MJPEG}",
        "/media/live/1/3": f"{VIDEO.format(pattern=BALL)} ! {h265} {AUDIO.format(rate=16000)} ! {AAC}",
        "/media/live/2/1": f"{VIDEO.format(pattern=MOVING_BARS)} ! {h264}",
        "/media/live/3/1": f"{VIDEO.format(pattern=STILL)} ! {h264}",
    }


def write_still_png(path):
    """The still mount's picture, as the encoder is given it."""
    Gst.init(None)
    raw = VIDEO.format(pattern=STILL).replace("is-live=true", "num-buffers=1")
    pipeline = Gst.parse_launch(f"{raw} ! videoconvert ! pngenc ! filesink location={path}")
    pipeline.set_state(Gst.State.PLAYING)
    message = pipeline.get_bus().timed_pop_filtered(30 * Gst.SECOND, Gst.MessageType.EOS | Gst.MessageType.ERROR)
    pipeline.set_state(Gst.State.NULL)
    return 0 if message and message.type == Gst.MessageType.EOS else 1


def harness_interfaces_only():
    """True when this namespace holds only loopback and the harness's veths (named qvx...)."""
    names = [name for _, name in socket.if_nameindex()]
    return all(name == "lo" or name.startswith("qvx") for name in names)


def refusal(address, netns):
    try:
        ip = ipaddress.ip_address(address)
    except ValueError:
        return f"{address} is not an IP address"
    if netns:
        if not harness_interfaces_only():
            return "--netns outside a namespace of the test harness"
        return None
    if ip.version != 4 or not ip.is_loopback:
        return f"{address} is outside 127.0.0.0/8 (namespace runs take --netns)"
    return None


def die_with_parent():
    """The server must not outlive the test that started it, even when that test crashes."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except OSError:
        pass


def run_ahead_of_load():
    """A camera encodes on its own hardware: the server keeps up however busy the machine running the
    tests is (a raised priority where the user may raise it, as root can)."""
    try:
        os.setpriority(os.PRIO_PROCESS, 0, -10)
    except OSError:
        pass


class DigestFileAuth(GstRtspServer.RTSPAuth):
    """Basic authentication against the login digests in a file: before each check, the request's
    credentials are admitted when their digest is in the file and dropped when it is not."""

    def __init__(self, path, token):
        super().__init__()
        self.path = path
        self.token = token

    def digests(self):
        try:
            with open(self.path, encoding="ascii") as lines:
                return {line.strip().lower() for line in lines if line.strip()}
        except (OSError, ValueError):
            return set()

    def do_authenticate(self, ctx):
        found, value = ctx.request.get_header(GstRtsp.RTSPHeaderField.AUTHORIZATION, 0)
        scheme, _, basic = (value or "").strip().partition(" ")
        if found == GstRtsp.RTSPResult.OK and scheme.lower() == "basic" and basic:
            try:
                credentials = base64.b64decode(basic, validate=True)
            except (binascii.Error, ValueError):
                credentials = None
            if credentials is not None and hashlib.md5(credentials).hexdigest() in self.digests():
                self.add_basic(basic, self.token)
            else:
                self.remove_basic(basic)
        return GstRtspServer.RTSPAuth.do_authenticate(self, ctx)


def force_key_unit(payloader, headers):
    request = Gst.Structure.new_from_string(
        f"GstForceKeyUnit, all-headers=(boolean){'true' if headers else 'false'}")
    payloader.send_event(Gst.Event.new_custom(Gst.EventType.CUSTOM_UPSTREAM, request))


class ClockFaults:
    """A camera's clock faults on every media: an encoder restart that moves each stream's RTP time
    stamps by step seconds (rewritten as the payloader sends them, so that the session's sender
    reports, made from the packets it sees, follow) and sends a key picture; and a pause in which
    nothing is sent while the clock runs on (raw pictures are held from the video encoder, so that
    it goes on without a broken reference; sound packets are held from the network)."""

    def __init__(self, step, pause, late, lose):
        self.step = step
        self.pause = pause
        self.late = late
        self.lose = lose
        self.losing = {}  # per pipeline name: pictures still to pass or lose after a PLAY
        self.offset = 0.0
        self.resume_at = 0.0
        self.video_payloaders = []

    def configure(self, _factory, media):
        pipeline = media.get_element()
        for name in ("pay0", "pay1"):
            payloader = pipeline.get_by_name(name)
            if payloader:
                state = {"inside": False, "offset": 0.0, "last": None, "sound": name == "pay1",
                         "late": False}
                payloader.get_static_pad("src").add_probe(Gst.PadProbeType.BUFFER, self.rewrite, state)
        encoder = pipeline.get_by_name("enc0")
        if encoder:
            state = {"losing": 0}
            self.losing[pipeline.get_name()] = state
            encoder.get_static_pad("sink").add_probe(Gst.PadProbeType.BUFFER, self.hold, state)
            self.video_payloaders.append(pipeline.get_by_name("pay0"))

    def paused(self):
        return time.monotonic() < self.resume_at

    def hold(self, _pad, _info, state):
        losing = state["losing"]
        state["losing"] = max(losing - 1, 0)
        lost = 0 < losing <= self.lose  # the first picture after the PLAY passes: the key picture
        return Gst.PadProbeReturn.DROP if self.paused() or lost else Gst.PadProbeReturn.OK

    def lose_after_key(self, pipeline):
        state = self.losing.get(pipeline.get_name())
        if state is not None and self.lose > 0:
            state["losing"] = self.lose + 1

    def rewrite(self, pad, info, state):
        if state["inside"]:
            return Gst.PadProbeReturn.OK
        if state["sound"] and self.paused():
            return Gst.PadProbeReturn.DROP
        buffer = info.get_buffer()
        ok, rtp = GstRtp.RTPBuffer.map(buffer, Gst.MapFlags.READ)
        if not ok:
            return Gst.PadProbeReturn.OK
        timestamp = rtp.get_timestamp()
        rtp.unmap()
        # The packets of one picture keep one time stamp: the step begins with the next picture.
        if timestamp != state["last"]:
            state["last"] = timestamp
            if state["late"]:
                time.sleep(self.late)  # the reader sees the step's first picture end late
            state["late"] = state["offset"] != self.offset and not state["sound"] and self.late > 0
            state["offset"] = self.offset
        if state["offset"] == 0.0:
            return Gst.PadProbeReturn.OK
        rate = pad.get_current_caps().get_structure(0).get_int("clock-rate")[1]
        copy = buffer.copy_deep()
        ok, rtp = GstRtp.RTPBuffer.map(copy, Gst.MapFlags.READ | Gst.MapFlags.WRITE)
        if not ok:
            return Gst.PadProbeReturn.OK
        rtp.set_timestamp((timestamp + round(state["offset"] * rate)) & 0xFFFFFFFF)
        rtp.unmap()
        state["inside"] = True
        pad.push(copy)
        state["inside"] = False
        return Gst.PadProbeReturn.DROP

    def restart(self):
        self.offset += self.step
        for payloader in self.video_payloaders:
            force_key_unit(payloader, True)
        return GLib.SOURCE_CONTINUE

    def stop_sending(self):
        self.resume_at = time.monotonic() + self.pause
        return GLib.SOURCE_CONTINUE


def key_unit_on_play(context, headers, faults):
    """A new viewer of a shared stream starts at a key picture (with its parameter sets unless told
    otherwise), as a camera starts a new session, instead of joining mid-way and waiting up to a
    second for the next one."""
    media = context.sessmedia.get_media() if context.sessmedia else None
    pipeline = media.get_element() if media else None
    payloader = pipeline.get_by_name("pay0") if pipeline else None
    if payloader:
        force_key_unit(payloader, headers)
        if faults:
            faults.lose_after_key(pipeline)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--still-png":
        return write_still_png(sys.argv[2])
    parser = argparse.ArgumentParser(description="RTSP test peer")
    parser.add_argument("address")
    parser.add_argument("port", type=int)
    parser.add_argument("user")
    parser.add_argument("password")
    parser.add_argument("--netns", action="store_true")
    parser.add_argument("--slices", type=int, default=0)
    parser.add_argument("--no-headers-on-play", action="store_true")
    parser.add_argument("--bframes", action="store_true")
    parser.add_argument("--gop", type=int, default=25)
    parser.add_argument("--accounts")
    parser.add_argument("--step", type=float, default=0.0)
    parser.add_argument("--pause", type=float, default=0.0)
    parser.add_argument("--late", type=float, default=0.0)
    parser.add_argument("--lose", type=int, default=0)
    args = parser.parse_args()

    reason = refusal(args.address, args.netns)
    if reason:
        print(f"rtsp_test_server: refusing: {reason}", file=sys.stderr)
        return 3
    die_with_parent()
    run_ahead_of_load()

    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address(args.address)
    server.set_service(str(args.port))

    token = GstRtspServer.RTSPToken()
    token.set_string("media.factory.role", "viewer")
    if args.accounts:
        auth = DigestFileAuth(args.accounts, token)
    else:
        auth = GstRtspServer.RTSPAuth()
        auth.add_basic(GstRtspServer.RTSPAuth.make_basic(args.user, args.password), token)
    server.set_auth(auth)
    role = Gst.Structure.from_string(
        "viewer, media.factory.access=(boolean)true, media.factory.construct=(boolean)true")[0]

    faults = (ClockFaults(args.step, args.pause, args.late, args.lose)
              if args.step or args.pause or args.lose else None)
    mounts = server.get_mount_points()
    for path, launch in launch_lines(args.slices, args.bframes, args.gop).items():
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(f"( {launch} )")
        factory.set_shared(True)
        factory.add_role_from_structure(role)
        if faults:
            factory.connect("media-configure", faults.configure)
        mounts.add_factory(path, factory)

    headers = not args.no_headers_on_play
    server.connect("client-connected", lambda _server, client: client.connect(
        "play-request", lambda _client, context: key_unit_on_play(context, headers, faults)))
    if server.attach(None) == 0:
        print(f"rtsp_test_server: cannot listen on {args.address}:{args.port}", file=sys.stderr)
        return 1

    loop = GLib.MainLoop()
    for signum in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_HIGH, signum, loop.quit)
    if faults:
        GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGUSR1, faults.restart)
        GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGUSR2, faults.stop_sending)
    print(f"ready {args.address} {server.get_bound_port()}", flush=True)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
