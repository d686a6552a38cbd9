#!/usr/bin/env bash
# make_fixtures.sh OUTDIR: makes the media files of the tests with the ffmpeg command line (list in
# support/mediafixtures.h). Generated patterns and tones only; nothing is downloaded or committed.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -y -v error "$@"; }
video() { echo "testsrc=size=$1:rate=25:duration=$2"; }

ff -f lavfi -i "$(video 320x240 3)" -f lavfi -i sine=frequency=1000:sample_rate=16000:duration=3 \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -c:a aac -shortest clip.mp4
ff -i clip.mp4 -an -c:v copy -bsf:v h264_mp4toannexb -f h264 clip.h264
ff -i clip.mp4 -vn -c:a copy -f adts clip.aac
ff -f lavfi -i "$(video 320x240 6)" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -f h264 clip6s.h264
ff -f lavfi -i "$(video 320x240 3)" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -profile:v main -bf 2 \
    -b_strategy 0 -g 25 -f h264 bframes.h264
ff -f lavfi -i "$(video 320x240 3)" -c:v libx265 -preset ultrafast -x265-params log-level=error:keyint=25:bframes=0 \
    -pix_fmt yuv420p -f hevc clip.h265
ff -i clip.mp4 -c:v copy -c:a aac -ar 16000 -ac 1 h264_aac16k.flv
ff -i clip.mp4 -c:v copy -c:a pcm_alaw -ar 8000 -ac 1 h264_alaw.flv

ff -f lavfi -i "$(video 320x240 1)" -c:v mjpeg -pix_fmt yuvj420p -f mjpeg small.mjpeg
ff -f lavfi -i "$(video 640x360 1)" -c:v mjpeg -pix_fmt yuvj420p -f mjpeg large.mjpeg
cat small.mjpeg large.mjpeg >size_change.mjpeg
rm -f small.mjpeg large.mjpeg

ff -i clip.mp4 -an -c:v copy -output_ts_offset 30 start30.mp4

# FFmpeg 5.1 turns the "rotate" tag into display-matrix side data only when the stream is copied.
ff -f lavfi -i "$(video 320x240 1)" -c:v mjpeg -pix_fmt yuvj420p unrotated.mov
ff -i unrotated.mov -c copy -metadata:s:v:0 rotate=90 rotate90.mov
rm -f unrotated.mov

ff -f lavfi -i "$(video 320x240 1)" -frames:v 2 -pix_fmt yuv420p -f rawvideo frames.yuv
ff -f lavfi -i "$(video 320x240 1)" -frames:v 2 -pix_fmt nv12 -f rawvideo frames.nv12
